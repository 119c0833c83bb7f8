// The hosts' own colour codes as each host reads them before a caller's
// terminal sees anything: pipe, PCBoard, Wildcat, Ctrl-A and Avatar codes
// become colour changes, clears and cursor moves; every other byte passes
// on to the terminal unchanged. It only splits the bytes; the screen acts.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/host_format.hpp"
#include "platform/pc/pc_colours.hpp"

/// What the parser hands its sink, as member functions:
///   Pass(byte)              the byte goes to the terminal as it is
///   Glyph(ch)               the character is drawn, whatever its code (Avatar's ^Y)
///   Attribute(mask, value)  attribute = (attribute & ~mask) | value
///   Clear()                 clear screen, cursor home
///   MoveTo(row, column)     1-based
///   Move(rows, columns)     relative, one step
///   EraseToEnd()            erase to the row's end
class HostCodeParser {
 public:
  explicit HostCodeParser(HostFormat format) : format_(format) {}

  /// A byte of a host format's file (an ANSI file goes to the terminal as it is).
  template <class Sink>
  void Push(std::uint8_t byte, Sink& sink) {
    switch (format_) {
      case HostFormat::CtrlA:
        CtrlA(byte, sink);
        return;
      case HostFormat::Avatar:
        Avatar(byte, sink);
        return;
      default:
        Pattern(byte, sink);
        return;
    }
  }

  /// How many bytes from at the host hands on as they are, before any it
  /// could read as a code (pipe, PCBoard and Wildcat files, nothing held).
  std::size_t Plain(const std::uint8_t* at, const std::uint8_t* end) const {
    if (held_ != 0 || (format_ != HostFormat::Pipe && format_ != HostFormat::PcBoard &&
                       format_ != HostFormat::Wildcat))
      return 0;
    const std::uint8_t lead = format_ == HostFormat::Pipe ? '|' : '@';
    const std::uint8_t* from = at;
    while (at < end && *at != lead) ++at;
    return static_cast<std::size_t>(at - from);
  }

  /// A whole PCBoard colour code at at, nothing held, read at once: its
  /// length, or 0 when there is none (the bytes go through Push).
  template <class Sink>
  std::size_t WholeCode(const std::uint8_t* at, const std::uint8_t* end, Sink& sink) {
    if (held_ != 0 || format_ != HostFormat::PcBoard || end - at < 4 || at[0] != '@' ||
        at[1] != 'X' || !Hex(at[2]) || !Hex(at[3]))
      return 0;
    for (int i = 0; i < 4; ++i) buffer_[i] = at[i];
    Colour(sink);
    return 4;
  }

  /// The end of the file: bytes held for a pattern code that never came are
  /// text; a Ctrl-A or Avatar code cut short shows nothing.
  template <class Sink>
  void Finish(Sink& sink) {
    if (backtick_ && !hidden_ && !ended_) sink.Pass('`');
    backtick_ = false;
    const bool text = format_ == HostFormat::Pipe || format_ == HostFormat::PcBoard ||
                      format_ == HostFormat::Wildcat;
    for (int i = 0; text && i < held_; ++i) sink.Pass(buffer_[i]);
    held_ = 0;
  }

 private:
  enum class Match : std::uint8_t { None, Partial, Complete };

  static bool Hex(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  }
  static int HexValue(std::uint8_t c) { return c <= '9' ? c - '0' : (c & 0x0F) + 9; }

  // Pattern letters: d a decimal digit, h a hex digit, anything else itself.
  Match Against(std::string_view pattern) const {
    for (int i = 0; i < held_; ++i) {
      if (static_cast<std::size_t>(i) >= pattern.size()) return Match::None;
      const char p = pattern[static_cast<std::size_t>(i)];
      const std::uint8_t c = buffer_[i];
      const bool ok = p == 'd' ? c >= '0' && c <= '9' : p == 'h' ? Hex(c) : c == p;
      if (!ok) return Match::None;
    }
    return static_cast<std::size_t>(held_) == pattern.size() ? Match::Complete : Match::Partial;
  }

  // The format's codes; the first that matches all held bytes decides.
  template <class Sink>
  Match Codes(Sink& sink) {
    const std::string_view clear = format_ == HostFormat::Pipe ? "|CL" : "@CLS@";
    const std::string_view colour = format_ == HostFormat::Pipe      ? "|dd"
                                    : format_ == HostFormat::PcBoard ? "@Xhh"
                                                                     : "@hh@";
    const Match c = Against(clear);
    const Match k = Against(colour);
    if (c == Match::Complete) {
      sink.Clear();
      return c;
    }
    if (k == Match::Complete) return Colour(sink);
    return c == Match::Partial || k == Match::Partial ? Match::Partial : Match::None;
  }

  template <class Sink>
  Match Colour(Sink& sink) {
    if (format_ == HostFormat::Pipe) {
      const int value = (buffer_[1] - '0') * 10 + (buffer_[2] - '0');
      if (value < 16) {
        sink.Attribute(0x0F, static_cast<std::uint8_t>(value));
      } else if (value < 32) {
        const int blink = value >= 24 ? 0x80 : 0;
        sink.Attribute(0xF0, static_cast<std::uint8_t>(blink | ((value - 16) & 7) << 4));
      } else {
        return Match::None;  // no colour: the bytes are text
      }
      return Match::Complete;
    }
    const int at = format_ == HostFormat::PcBoard ? 2 : 1;
    const auto value =
        static_cast<std::uint8_t>(HexValue(buffer_[at]) << 4 | HexValue(buffer_[at + 1]));
    // PCBoard takes "@X00" as "save the colour" and "@XFF" as "restore it".
    if (format_ == HostFormat::PcBoard && value == 0x00) {
      saved_ = colour_;
    } else if (format_ == HostFormat::PcBoard && value == 0xFF) {
      colour_ = saved_;
      sink.Attribute(0xFF, colour_);
    } else {
      colour_ = value;
      sink.Attribute(0xFF, value);
    }
    return Match::Complete;
  }

  // Pipe, PCBoard and Wildcat: a lead, then bytes held until they make a
  // code or cannot; then the lead is text and the rest is read again.
  template <class Sink>
  void Pattern(std::uint8_t byte, Sink& sink) {
    const std::uint8_t lead = format_ == HostFormat::Pipe ? '|' : '@';
    if (held_ == 0 && byte != lead) {
      sink.Pass(byte);
      return;
    }
    buffer_[held_++] = byte;
    const Match m = Codes(sink);
    if (m == Match::Partial) return;
    if (m == Match::Complete) {
      held_ = 0;
      return;
    }
    std::uint8_t rest[kHeld];
    const int count = held_ - 1;
    for (int i = 0; i < count; ++i) rest[i] = buffer_[i + 1];
    sink.Pass(buffer_[0]);
    held_ = 0;
    for (int i = 0; i < count; ++i) Pattern(rest[i], sink);
  }

  // Ctrl-A codes as Synchronet reads them, for a caller with no flags: 01h
  // and a byte 01h-1Ah is a condition on a flag that hides what follows
  // (until the same again or ")"), Z ends the file, a byte over 7Fh moves
  // that many columns past 7Fh right, A is 01h itself; "`[" is ESC "[".
  template <class Sink>
  void CtrlA(std::uint8_t byte, Sink& sink) {
    if (ended_) return;
    if (held_ == 0) {
      if (byte == 0x01) {
        held_ = 1;
      } else if (!hidden_ && backtick_ && byte == '[') {
        backtick_ = false;
        sink.Pass(0x1B);
        sink.Pass(byte);
      } else {
        if (backtick_ && !hidden_) sink.Pass('`');
        backtick_ = byte == '`';
        if (!hidden_ && !backtick_) sink.Pass(byte);
      }
      return;
    }
    held_ = 0;
    if (backtick_ && !hidden_) sink.Pass('`');
    backtick_ = false;
    const std::uint8_t upper =
        byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - 32) : byte;
    if (upper == 'Z') {
      ended_ = true;
    } else if (byte >= 0x01 && byte <= 0x1A) {
      hidden_ = !hidden_;
    } else if (byte == ')') {
      hidden_ = false;
    } else if (!hidden_) {
      CtrlACode(byte, upper, sink);
    }
  }

  template <class Sink>
  static void CtrlACode(std::uint8_t byte, std::uint8_t upper, Sink& sink) {
    if (const std::size_t at = kCtrlAColourLetters.find(static_cast<char>(upper));
        at != std::string_view::npos && upper != 0) {
      sink.Attribute(0x07, static_cast<std::uint8_t>(PcColourOfAnsi(static_cast<int>(at))));
    } else if (byte >= '0' && byte <= '7') {
      sink.Attribute(0x70, static_cast<std::uint8_t>(PcColourOfAnsi(byte - '0') << 4));
    } else if (byte > 0x7F) {
      sink.Move(0, byte - 0x7F);
    } else {
      switch (upper) {
        case 'H':
          sink.Attribute(0x08, 0x08);
          break;
        case 'I':
          sink.Attribute(0x80, 0x80);
          break;
        case 'N':
          sink.Attribute(0xFF, 0x07);
          break;
        case 'L':
          sink.Clear();
          break;
        case 'A':
          sink.Pass(0x01);
          break;
        case '[':
          sink.Pass(0x0D);
          break;
        case ']':
          sink.Pass(0x0A);
          break;
        case '>':
          sink.EraseToEnd();
          break;
        case '<':
          sink.Move(0, -1);
          break;
        case '\'':
          sink.MoveTo(1, 1);
          break;
        default:
          break;  // any other code means nothing on a screen and shows nothing
      }
    }
  }

  template <class Sink>
  void Avatar(std::uint8_t byte, Sink& sink) {
    if (held_ == 0) {
      if (byte == 0x16 || byte == 0x19) {
        buffer_[held_++] = byte;
      } else if (byte == 0x0C) {
        sink.Clear();
        sink.Attribute(0xFF, 0x03);  // ^L leaves cyan, Avatar's own colour
      } else {
        sink.Pass(byte);
      }
      return;
    }
    buffer_[held_++] = byte;
    const std::uint8_t* b = buffer_;
    if (b[0] == 0x19) {
      if (held_ < 3) return;
      for (int i = 0; i < b[2]; ++i) sink.Glyph(b[1]);
    } else if (held_ == 2) {
      switch (b[1]) {
        case 0x01:
        case 0x08:
          return;  // their parameters follow
        case 0x02:
          sink.Attribute(0x80, 0x80);
          break;
        case 0x03:
          sink.Move(-1, 0);
          break;
        case 0x04:
          sink.Move(1, 0);
          break;
        case 0x05:
          sink.Move(0, -1);
          break;
        case 0x06:
          sink.Move(0, 1);
          break;
        case 0x07:
          sink.EraseToEnd();
          break;
        default:
          break;  // not a code of Avatar/0: nothing shows
      }
    } else if (b[1] == 0x01) {
      sink.Attribute(0xFF, static_cast<std::uint8_t>(b[2] & 0x7F));
    } else if (held_ < 4) {
      return;
    } else {
      sink.MoveTo(b[2], b[3]);
    }
    held_ = 0;
  }

  static constexpr int kHeld = 8;
  HostFormat format_;
  std::uint8_t buffer_[kHeld] = {};
  int held_ = 0;
  std::uint8_t colour_ = kLightGrey;  // PCBoard: the colour its codes set last
  std::uint8_t saved_ = kLightGrey;   // and the one "@X00" saved
  bool hidden_ = false;               // Ctrl-A: a flag's condition hides the text
  bool ended_ = false;                // Ctrl-A: "^AZ" ended the file
  bool backtick_ = false;             // Ctrl-A: a "`" held, "[" after it is ESC "["
};
