// The notice shown while the terminal is smaller than the PC's screen: what
// is wrong, the size it has, and how to leave, broken at word boundaries to
// the terminal's width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The notice's rows for a terminal of columns x rows.
std::vector<std::string> SizeNotice(int columns, int rows);

/// Text broken into rows of at most width characters at its blanks; a word
/// longer than a row is cut.
std::vector<std::string> WrapWords(std::string_view text, int width);
