// ANSI art written in UTF-8, as editors export it, read back in code page
// 437: each character beyond ASCII is drawn as the code whose glyph it is.
#pragma once

#include <cstdint>
#include <span>

#include "terminal_model/terminal_feed.hpp"

/// The UTF-8 bytes through the feed: ASCII (text, controls, escapes) as it
/// is, every other character drawn as its code's glyph (☺ as 01h, ← as 1Bh,
/// never acting as a control), or as "?" when no code has it, and a byte
/// that is not UTF-8 likewise. How many became "?".
int RunUtf8Art(TerminalFeed<1>& feed, std::span<const std::uint8_t> bytes);
