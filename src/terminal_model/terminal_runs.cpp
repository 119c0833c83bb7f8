// The terminal models run over a file: the reading for one screen, or for
// several at once where their grammars agree.
#include "terminal_model/terminal_runs.hpp"

#include "terminal_model/terminal_feed.hpp"
#include "terminal_model/terminal_machine.hpp"

namespace {

// An ANSI file read once for terminals of the two grammars: where both
// parsers are outside any sequence, a run of characters, or a plain CSI
// sequence whose parameters fit in a byte, is the same event in both
// grammars and is taken whole for all the screens; every other byte goes to
// each group's parser on its own. An end-of-file byte ends a group that
// stops on it; the other reads on alone. (full has the ECMA-48 grammar.)
template <std::size_t A, std::size_t B>
void RunAnsiShared(TerminalFeed<A>& dos, TerminalFeed<B>& full, const std::uint8_t* at,
                   const std::uint8_t* end) {
  AnsiParser& parser = full.Parser();
  while (at < end) {
    if (!dos.InSequence() && !full.InSequence()) {
      if (const std::size_t run = parser.Printable(at, end); run > 0) {
        dos.PrintRun(at, run);
        full.PrintRun(at, run);
        at += run;
        continue;
      }
      if (const std::uint8_t* const after = parser.TakeCsi(at, end); after != at) {
        const AnsiSequence& seq = parser.Sequence();
        int all = 0;  // the parameters together (those not given are 0)
        for (const std::uint16_t p : seq.Params) all |= p;
        if (all <= 0xFF) {
          dos.Csi(seq);
          full.Csi(seq);
          at = after;
          continue;
        }
      }
    }
    // Outside any sequence, a byte that is neither a character nor ESC is a
    // control in both grammars, which needs no parser.
    const bool control = !dos.InSequence() && !full.InSequence() && *at != 0x1B;
    const std::uint8_t byte = *at++;
    const bool dosEnds = byte == 0x1A && dos.Stops();
    const bool fullEnds = byte == 0x1A && full.Stops();
    if (control) {
      dosEnds ? dos.NoteEndOfFile() : dos.Control(byte);
      fullEnds ? full.NoteEndOfFile() : full.Control(byte);
    } else {
      dosEnds ? dos.NoteEndOfFile() : dos.Feed(byte);
      fullEnds ? full.NoteEndOfFile() : full.Feed(byte);
    }
    if (dosEnds || fullEnds) {
      if (!dosEnds) dos.RunAnsi(at, end);
      if (!fullEnds) full.RunAnsi(at, end);
      return;
    }
  }
}

}  // namespace

TerminalScreen RunTerminal(const TerminalPolicy& policy, std::span<const std::uint8_t> bytes,
                           HostFormat format, const CanvasOptions& options) {
  TerminalScreen screen;
  TerminalMachine machine(policy, screen, options);
  TerminalFeed<1> terminals({&machine}, policy, format);
  terminals.Run(bytes);
  machine.Finish(terminals.InSequence());
  return screen;
}

std::array<TerminalScreen, 4> RunTerminals(const std::array<const TerminalPolicy*, 4>& policies,
                                           std::span<const std::uint8_t> bytes, HostFormat format,
                                           const CanvasOptions& options) {
  const TerminalPolicy& first = *policies[0];
  bool shared = true;  // the last three read as one, the first on its own
  for (std::size_t i = 1; i < policies.size(); ++i) {
    shared = shared && policies[i]->FullGrammar == policies[1]->FullGrammar &&
             policies[i]->EndOfFileStops() == policies[1]->EndOfFileStops();
  }
  shared = shared && first.FullGrammar != policies[1]->FullGrammar;
  std::array<TerminalScreen, 4> screens;
  if (!shared) {
    for (std::size_t i = 0; i < policies.size(); ++i)
      screens[i] = RunTerminal(*policies[i], bytes, format, options);
    return screens;
  }
  TerminalMachine a(first, screens[0], options);
  TerminalMachine b(*policies[1], screens[1], options);
  TerminalMachine c(*policies[2], screens[2], options);
  TerminalMachine d(*policies[3], screens[3], options);
  TerminalFeed<1> alone({&a}, first, format);
  // The last follows the one before it as long as it reads alike.
  TerminalFeed<3> others({&b, &c, &d}, *policies[1], format,
                         TerminalMachine::CanFollow(*policies[2], *policies[3]));
  if (format == HostFormat::Ansi) {
    // The DOS grammar's group first, whichever grammar comes first.
    if (!first.FullGrammar) {
      RunAnsiShared(alone, others, bytes.data(), bytes.data() + bytes.size());
    } else {
      RunAnsiShared(others, alone, bytes.data(), bytes.data() + bytes.size());
    }
  } else {
    alone.Run(bytes);
    others.Run(bytes);
  }
  others.Part();
  a.Finish(alone.InSequence());
  b.Finish(others.InSequence());
  c.Finish(others.InSequence());
  d.Finish(others.InSequence());
  return screens;
}
