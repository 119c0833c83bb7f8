// The parser of the bytes a colour file holds: characters, C0 controls, and
// escape sequences with their numeric parameters. It only splits the bytes;
// the screen decides what each piece does. Two grammars: ECMA-48's, as the
// xterm family reads it, and the DOS ANSI driver's narrower one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kMaxAnsiParameters = 16;

/// An escape sequence just completed: CSI ("ESC [") with parameters and a
/// final byte, or a two-byte ESC sequence (Final only).
struct AnsiSequence {
  std::uint8_t Final = 0;
  std::uint8_t Count = 0;     // parameters given (an empty list counts as one 0)
  bool Private = false;       // a marker such as "?" came first
  bool Intermediate = false;  // an intermediate byte (20h-2Fh) came before the final
  std::array<std::uint16_t, kMaxAnsiParameters> Params{};

  /// Parameter i, or fallback when it is absent or 0.
  int Param(int i, int fallback) const {
    const int v = i < Count ? Params[static_cast<std::size_t>(i)] : 0;
    return v == 0 ? fallback : v;
  }
};

enum class AnsiEvent : std::uint8_t {
  None,     // the byte belongs to a sequence not yet complete
  Print,    // the byte is a character
  Control,  // the byte is a C0 control (or DEL)
  Csi,      // Sequence() is a complete CSI sequence
  Escape,   // Sequence().Final is the byte after ESC
  Unknown,  // the bytes since ESC form no sequence of the grammar and are dropped
};

class AnsiParser {
 public:
  explicit AnsiParser(bool fullGrammar) : full_(fullGrammar) {}

  AnsiEvent Push(std::uint8_t byte) {
    switch (state_) {
      case State::Ground:
        if (byte == 0x1B) {
          state_ = State::Escape;
          return AnsiEvent::None;
        }
        return byte < 0x20 || byte == 0x7F ? AnsiEvent::Control : AnsiEvent::Print;
      case State::Escape:
        return AfterEscape(byte);
      case State::EscapeIntermediate:
        return InEscapeIntermediate(byte);
      case State::Csi:
        return InCsi(byte);
    }
    return AnsiEvent::None;
  }

  /// How many bytes from p on are characters, as Push would take them one
  /// by one (none unless the bytes so far end outside any sequence).
  std::size_t Printable(const std::uint8_t* p, const std::uint8_t* end) const {
    if (state_ != State::Ground) return 0;
    const std::uint8_t* at = p;
    while (at < end && *at >= 0x20 && *at != 0x7F) ++at;
    return static_cast<std::size_t>(at - p);
  }

  /// Outside any sequence, a whole CSI sequence from p on (ESC, "[", digits
  /// and semicolons, a final byte from 40h to 7Eh) taken at once, just as
  /// Push takes it byte by byte: where it ends, its Sequence() made; or p
  /// when the bytes there are not all of such a sequence, nothing taken.
  const std::uint8_t* TakeCsi(const std::uint8_t* p, const std::uint8_t* end) {
    if (state_ != State::Ground || end - p < 3 || p[0] != 0x1B || p[1] != '[') return p;
    seq_ = AnsiSequence{};
    seq_.Count = 1;
    int value = 0;  // the parameter being read, held here until it ends
    const std::uint8_t* at = p + 2;
    for (; at < end; ++at) {
      if (*at >= '0' && *at <= '9') {
        value = Grown(value, *at);
        continue;
      }
      if (*at != ';') break;
      seq_.Params[seq_.Count - 1u] = static_cast<std::uint16_t>(value);
      NextParameter();
      value = seq_.Params[seq_.Count - 1u];  // the last one goes on when there is no room
    }
    if (at == end || *at < 0x40 || *at > 0x7E) return p;
    seq_.Params[seq_.Count - 1u] = static_cast<std::uint16_t>(value);
    seq_.Final = *at;
    return at + 1;
  }

  const AnsiSequence& Sequence() const { return seq_; }

  /// The bytes so far end inside an escape sequence.
  bool InSequence() const { return state_ != State::Ground; }

 private:
  enum class State : std::uint8_t { Ground, Escape, EscapeIntermediate, Csi };

  void StartCsi() {
    seq_ = AnsiSequence{};
    seq_.Count = 1;
    state_ = State::Csi;
  }

  AnsiEvent AfterEscape(std::uint8_t byte) {
    if (byte == '[') {
      StartCsi();
      return AnsiEvent::None;
    }
    if (!full_) {
      state_ = State::Ground;
      return AnsiEvent::Unknown;
    }
    if (byte == 0x1B) return AnsiEvent::Unknown;  // the first ESC is dropped; a new one starts
    if (byte < 0x20) return AnsiEvent::Control;   // executed in the middle of the sequence
    if (byte < 0x30) {
      state_ = State::EscapeIntermediate;
      return AnsiEvent::None;
    }
    state_ = State::Ground;
    if (byte == 0x7F) return AnsiEvent::Unknown;
    seq_ = AnsiSequence{};
    seq_.Final = byte;
    return AnsiEvent::Escape;
  }

  // ESC, intermediates (a character set designation and the like), final.
  AnsiEvent InEscapeIntermediate(std::uint8_t byte) {
    if (byte == 0x1B) {
      state_ = State::Escape;
      return AnsiEvent::Unknown;
    }
    if (byte < 0x20) return AnsiEvent::Control;
    if (byte < 0x30) return AnsiEvent::None;
    state_ = State::Ground;
    seq_ = AnsiSequence{};
    seq_.Final = byte;
    seq_.Intermediate = true;
    return AnsiEvent::Escape;
  }

  // A parameter's value with one more digit: the DOS driver keeps each
  // parameter in a byte; ECMA-48 numbers stop growing.
  int Grown(int value, std::uint8_t digit) const {
    const int v = value * 10 + (digit - '0');
    return !full_ ? v & 0xFF : v > 65535 ? 65535 : v;
  }

  void Digit(std::uint8_t byte) {
    std::uint16_t& p = seq_.Params[seq_.Count - 1u];
    p = static_cast<std::uint16_t>(Grown(p, byte));
  }

  void NextParameter() {
    if (seq_.Count < kMaxAnsiParameters) ++seq_.Count;
  }

  AnsiEvent InCsi(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') {
      Digit(byte);
      return AnsiEvent::None;
    }
    if (byte == ';') {
      NextParameter();
      return AnsiEvent::None;
    }
    if (!full_) {
      // DOS: any other byte ends the sequence, whether it means anything or not.
      seq_.Final = byte;
      state_ = State::Ground;
      return AnsiEvent::Csi;
    }
    if (byte == 0x1B) {
      state_ = State::Escape;
      return AnsiEvent::Unknown;
    }
    if (byte == 0x18 || byte == 0x1A) {  // CAN and SUB cancel the sequence
      state_ = State::Ground;
      return AnsiEvent::Unknown;
    }
    if (byte < 0x20) return AnsiEvent::Control;
    if (byte < 0x30) {
      seq_.Intermediate = true;
      return AnsiEvent::None;
    }
    if (byte < 0x40) {  // ":" and the private markers "<=>?"
      seq_.Private = true;
      return AnsiEvent::None;
    }
    if (byte == 0x7F) return AnsiEvent::None;  // DEL is ignored inside a sequence
    state_ = State::Ground;
    seq_.Final = byte;
    return AnsiEvent::Csi;
  }

  bool full_;
  State state_ = State::Ground;
  AnsiSequence seq_;
};
