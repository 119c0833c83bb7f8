// Test helpers of the key decoder: every key some bytes give, and keys as
// readable text for failure messages.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/key_decoder.hpp"
#include "platform/pc/pc_key_codes.hpp"

namespace key_test {

/// Every key the bytes give when they arrive at once and then time out.
inline std::vector<KeyEvent> Decode(std::string_view bytes,
                                    InputCharset charset = InputCharset::Utf8) {
  KeyDecoder decoder(charset);
  decoder.Feed(bytes, 1000);
  decoder.Expire(1000 + KeyDecoder::kSequenceTimeoutMs);
  std::vector<KeyEvent> keys;
  while (auto key = decoder.Take()) keys.push_back(*key);
  return keys;
}

/// "41 0+3B ": a key's code in hex, "0+" before the scan code of a key without a character.
inline std::string Show(const std::vector<KeyEvent>& keys) {
  std::string text;
  for (const KeyEvent& key : keys) {
    char item[16];
    std::snprintf(item, sizeof item, "%s%02X ", key.Extended ? "0+" : "", key.Code);
    text += item;
  }
  return text;
}

}  // namespace key_test
