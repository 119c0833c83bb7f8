// One terminal's part of a verify line: the line names each terminal that
// differs with its cells and causes, and gathers the exact ones in "exact
// on ...", so a terminal not named with its own part is exact.
#pragma once

#include <string>
#include <string_view>

/// What the verdicts of a verify line (the part after "NAME: ") say of one
/// terminal: "exact", or its cells that differ and why ("3 cells differ at
/// 1,1 2,1 ... (the screen scrolled at row 25)").
std::string TerminalVerdict(std::string_view verdicts, std::string_view terminal);
