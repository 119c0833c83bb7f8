// The terminal's input bytes as PC keys. Every key the terminal sends comes
// out as exactly one key: a character, a key with a PC scan code, or a key
// without a character whose scan code is 0 (an escape sequence nobody knows,
// a character code page 437 lacks). A sequence never leaks out as text.
// Time is a number of milliseconds given by the caller, so the decoder is a
// pure value that tests feed byte strings.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/pc/key_parse.hpp"
#include "platform/pc/platform.hpp"

class KeyDecoder {
 public:
  /// A sequence still incomplete this long after its last byte is taken as it stands
  /// (a lone Esc, or Alt-O, or a broken sequence). Long enough for the pieces of
  /// a sequence that a slow network link delivers apart, short enough for Esc.
  static constexpr long kSequenceTimeoutMs = 100;

  explicit KeyDecoder(InputCharset charset = InputCharset::Utf8) : charset_(charset) {}

  /// Takes bytes that arrived at nowMs; the keys they complete are queued.
  void Feed(std::string_view bytes, long nowMs);
  /// Resolves what has waited for the timeout by nowMs.
  void Expire(long nowMs);
  /// Milliseconds until Expire has something to do; -1 when nothing is pending.
  long MsUntilExpiry(long nowMs) const;

  /// The next decoded key, oldest first.
  std::optional<KeyEvent> Take();

 private:
  void Drain(bool force);

  InputCharset charset_;
  std::string pending_;
  bool skipping_ = false;  // inside an overlong sequence, dropping it
  long pendingSince_ = 0;
  std::deque<KeyEvent> keys_;
};
