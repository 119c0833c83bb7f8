// UTF-8 art: runs of ASCII go to the feed as ANSI bytes do; the characters
// beyond it are gathered into runs of codes drawn as characters.
#include "terminal_model/utf8_art.hpp"

#include "platform/pc/cp437.hpp"
#include "platform/pc/utf8_text.hpp"

int RunUtf8Art(TerminalFeed<1>& feed, std::span<const std::uint8_t> bytes) {
  const std::uint8_t* at = bytes.data();
  const std::uint8_t* const end = at + bytes.size();
  int unmapped = 0;
  std::uint8_t codes[kScreenColumns];
  while (at < end) {
    const std::uint8_t* ascii = at;
    while (ascii < end && *ascii < 0x80) ++ascii;
    if (ascii > at) {
      if (feed.RunAnsi(at, ascii)) return unmapped;  // the end-of-file byte
      at = ascii;
      continue;
    }
    std::size_t n = 0;
    while (at < end && *at >= 0x80 && n < sizeof codes) {
      const Utf8Character c = ReadUtf8(at, end);
      const int code = c.Code == kNotUtf8 ? -1 : Cp437OfGlyph(c.Code);
      unmapped += code < 0 ? 1 : 0;
      codes[n++] = static_cast<std::uint8_t>(code < 0 ? '?' : code);
      at += c.Length;
    }
    // Inside an escape a character ends it as its code would.
    if (feed.InSequence()) {
      for (std::size_t i = 0; i < n; ++i) feed.Feed(codes[i]);
    } else {
      feed.PrintRun(codes, n);
    }
  }
  return unmapped;
}
