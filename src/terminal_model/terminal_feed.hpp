// The bytes read once, through the host and the escape parser, for one or
// more machines of terminals that share the escape grammar and the
// end-of-file rule; each event goes to every machine in turn. The last
// machine may follow the one before it instead: it gets no events while the
// two policies cannot tell apart what comes, and takes its leader's state
// the moment one could act otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/host_format.hpp"
#include "terminal_model/ansi_parser.hpp"
#include "terminal_model/art_extensions.hpp"
#include "terminal_model/host_code_parser.hpp"
#include "terminal_model/sgr_effect.hpp"
#include "terminal_model/terminal_machine.hpp"

template <std::size_t N>
class TerminalFeed {
 public:
  TerminalFeed(const std::array<TerminalMachine*, N>& machines, const TerminalPolicy& policy,
               HostFormat format, bool lastFollows = false)
      : machines_(machines),
        active_(lastFollows && N > 1 ? N - 1 : N),
        parser_(policy.FullGrammar),
        host_(format),
        format_(format),
        fullGrammar_(policy.FullGrammar),
        artExtensions_(policy.ArtExtensions),
        stops_(policy.EndOfFileStops()) {}

  void Run(std::span<const std::uint8_t> bytes) {
    // An ANSI file goes to the terminal as it is, without a host between.
    if (format_ == HostFormat::Ansi) {
      RunAnsi(bytes.data(), bytes.data() + bytes.size());
      return;
    }
    // Text between the host's codes goes to the terminal in runs.
    for (const std::uint8_t *at = bytes.data(), *end = at + bytes.size(); at < end;) {
      if (const std::size_t plain = host_.Plain(at, end); plain > 0) {
        RunAnsi(at, at + plain);
        at += plain;
      } else if (const std::size_t code = host_.WholeCode(at, end, *this); code > 0) {
        at += code;
      } else {
        host_.Push(*at++, *this);
      }
      if (stopped_) return;
    }
    host_.Finish(*this);
  }

  bool InSequence() const { return parser_.InSequence(); }

  // The follower reads on alone from here (at the end, it takes the
  // leader's screen).
  void Part() {
    if constexpr (N > 1) {
      if (active_ == N) return;
      machines_[N - 1]->TakeStateOf(*machines_[N - 2]);
      active_ = N;
    }
  }

  // What the host hands on: HostCodeParser's sink.
  void Pass(std::uint8_t byte) {
    if (stopped_) return;
    if (byte == 0x1A && stops_) {
      NoteEndOfFile();
      stopped_ = true;
      return;
    }
    Feed(byte);
  }
  void Glyph(std::uint8_t ch) {
    if (stopped_) return;
    for (TerminalMachine* m : Active()) m->Print(ch);
  }
  void Attribute(std::uint8_t mask, std::uint8_t value) {
    for (TerminalMachine* m : Active()) m->Attribute(mask, value);
  }
  void Clear() {
    for (TerminalMachine* m : Active()) m->Clear();
  }
  void MoveTo(int row, int column) {
    for (TerminalMachine* m : Active()) m->MoveTo(row, column);
  }
  void Move(int rows, int columns) {
    for (TerminalMachine* m : Active()) m->Move(rows, columns);
  }
  void EraseToEnd() {
    for (TerminalMachine* m : Active()) m->EraseToEnd();
  }

  // ANSI bytes: runs of characters and plain CSI sequences go through the
  // parser whole, the other bytes one at a time. True when an end-of-file
  // byte ended them.
  bool RunAnsi(const std::uint8_t* at, const std::uint8_t* end) {
    while (at < end) {
      if (const std::size_t run = parser_.Printable(at, end); run > 0) {
        PrintRun(at, run);
        at += run;
        continue;
      }
      if (!parser_.InSequence() && *at != 0x1B) {  // a control, as the parser would take it
        const std::uint8_t byte = *at++;
        if (byte == 0x1A && stops_) {
          NoteEndOfFile();
          stopped_ = true;
          return true;
        }
        Control(byte);
        continue;
      }
      if (const std::uint8_t* const after = parser_.TakeCsi(at, end); after != at) {
        Csi(parser_.Sequence());
        at = after;
        continue;
      }
      if (artExtensions_ && !parser_.InSequence()) {
        if (const std::size_t n = IceSwitchLength(at, end); n > 0) {
          for (TerminalMachine* m : Active()) m->IceSwitch();
          at += n;
          continue;
        }
      }
      const std::uint8_t byte = *at++;
      if (byte == 0x1A && stops_) {
        NoteEndOfFile();
        stopped_ = true;
        return true;
      }
      Feed(byte);
    }
    return false;
  }

  // A byte that reaches the terminals.
  void Feed(std::uint8_t byte) {
    switch (parser_.Push(byte)) {
      case AnsiEvent::None:
        break;
      case AnsiEvent::Print:
        PrintRun(&byte, 1);
        break;
      case AnsiEvent::Control:
        Control(byte);
        break;
      case AnsiEvent::Csi:
        Csi(parser_.Sequence());
        break;
      case AnsiEvent::Escape:
        if (Following() && Leader().PartsOnEscape(parser_.Sequence())) Part();
        for (TerminalMachine* m : Active()) m->Escape(parser_.Sequence());
        break;
      case AnsiEvent::Unknown:
        for (TerminalMachine* m : Active()) m->Unknown();
        break;
    }
  }

  // Events as the parser makes them, for a reading shared with other terminals.
  AnsiParser& Parser() { return parser_; }
  bool Stops() const { return stops_; }
  void PrintRun(const std::uint8_t* chars, std::size_t count) {
    for (TerminalMachine* m : Active()) m->PrintRun(chars, count);
  }
  void Control(std::uint8_t byte) {
    if (Following() && Leader().PartsOnControl(byte)) Part();
    for (TerminalMachine* m : Active()) m->Control(byte);
  }
  void NoteEndOfFile() {
    for (TerminalMachine* m : Active()) m->NoteEndOfFile();
  }
  void Csi(const AnsiSequence& seq) {
    if (seq.Final == 'm' && !seq.Private && !seq.Intermediate) {
      SgrEffect effect = SgrEffectOf(seq, fullGrammar_);
      if (artExtensions_ && effect.Unknown > 0) [[unlikely]]
        effect = ArtSgrEffectOf(seq, fullGrammar_);
      for (TerminalMachine* m : Active()) m->Sgr(effect);
      return;
    }
    if (artExtensions_ && seq.Final == 't') [[unlikely]] {
      ArtCsi(seq);
      return;
    }
    if (Following() && Leader().PartsOnCsi(seq)) Part();
    for (TerminalMachine* m : Active()) m->Csi(seq);
  }

 private:
  // PabloDraw's colour escape, or another sequence ending in "t".
  [[gnu::noinline]] void ArtCsi(const AnsiSequence& seq) {
    if (SgrEffect effect; PabloColour(seq, effect)) {
      for (TerminalMachine* m : Active()) m->Sgr(effect);
      return;
    }
    if (Following() && Leader().PartsOnCsi(seq)) Part();
    for (TerminalMachine* m : Active()) m->Csi(seq);
  }

  std::span<TerminalMachine* const> Active() const { return {machines_.data(), active_}; }

  // Before a control or a sequence other than SGR, the follower parts where
  // the two policies would read it otherwise.
  bool Following() const { return active_ < N; }
  const TerminalMachine& Leader() const { return *machines_[N > 1 ? N - 2 : 0]; }

  std::array<TerminalMachine*, N> machines_;
  std::size_t active_;  // the first machines, that get the events
  AnsiParser parser_;
  HostCodeParser host_;
  HostFormat format_;
  bool fullGrammar_;
  bool artExtensions_;    // the reading of art files (TerminalPolicy::ArtExtensions)
  bool stops_;            // an end-of-file byte ends the text
  bool stopped_ = false;  // it came (through the host)
};
