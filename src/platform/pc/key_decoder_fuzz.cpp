// Fuzzes the key decoder with arbitrary bytes arriving in arbitrary pieces at
// arbitrary times, in both character sets. Whatever comes, once the timeout
// has passed nothing is left pending, no key comes without a byte that made
// it, and a Ctrl-C byte outside any sequence is always a key of its own.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/pc/key_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  KeyDecoder decoder((data[0] & 1) != 0 ? InputCharset::Latin1 : InputCharset::Utf8);
  long now = 0;
  std::size_t bytes = 0;
  std::size_t keys = 0;
  // Each piece: a length byte (low 4 bits), a gap byte (milliseconds), then the bytes.
  for (std::size_t at = 1; at + 2 <= size;) {
    std::size_t length = data[at] & 15;
    now += data[at + 1];
    at += 2;
    if (length > size - at) length = size - at;
    decoder.Expire(now);
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + at), length), now);
    bytes += length;
    at += length;
    while (decoder.Take()) ++keys;
    if (keys > bytes) std::abort();
  }
  now += KeyDecoder::kSequenceTimeoutMs;
  decoder.Expire(now);
  if (decoder.MsUntilExpiry(now) != -1) std::abort();
  while (decoder.Take()) ++keys;
  if (keys > bytes) std::abort();
  // After everything, a lone Ctrl-C is read as exactly that.
  decoder.Feed("\x03", now);
  auto key = decoder.Take();
  if (!key || !(*key == KeyEvent{3, false}) || decoder.Take()) std::abort();
  return 0;
}
