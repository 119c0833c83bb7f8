// Text for the terminal from names the user's files carry: every control
// byte and every byte of invalid UTF-8 written out as \xHH, so that no name
// can send an escape to the terminal.
#pragma once

#include <string>
#include <string_view>

/// The text with C0 controls, DEL, C1 controls (in UTF-8) and bytes that are
/// not well-formed UTF-8 as \xHH; a final newline is kept as it is.
std::string Visible(std::string_view text);
