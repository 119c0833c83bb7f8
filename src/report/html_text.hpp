// Text from the user's files as HTML: names and messages (bytes, mostly
// UTF-8) and SAUCE fields (code page 437), escaped so that nothing in them
// can make markup, and always well-formed UTF-8.
#pragma once

#include <string>
#include <string_view>

/// The text escaped for an element's content or a quoted attribute: & < > "
/// and ' as references, control bytes and bytes that are not well-formed
/// UTF-8 written out as \xHH.
std::string HtmlText(std::string_view text);

/// A SAUCE field (code page 437, blank- or NUL-padded) as escaped UTF-8, its
/// padding cut off; the codes below 32 as the PC shows them.
std::string HtmlCp437(std::string_view field);
