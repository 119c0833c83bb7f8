// The output naming rule. The drive prefix is taken as the name's first two
// characters whenever a colon is anywhere in it, as the rule always had it.
#include "common/output_name.hpp"

std::string OutputFileName(std::string_view imageName, bool blackWhite) {
  const std::size_t dot = imageName.find('.');
  const int d = dot == std::string_view::npos ? 0 : static_cast<int>(dot) + 1;
  const bool drive = imageName.find(':') != std::string_view::npos;
  const int start = drive ? 2 : 0;
  const int count = drive ? d - 3 : d - 1;
  std::string out;
  if (count > 0) {
    out = imageName.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
  }
  out += blackWhite ? ".B&W" : ".COL";
  return out;
}
