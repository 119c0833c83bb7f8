// Fuzzes what the command line takes from a file: the acceptance rule with its
// SAUCE parsing, the conversion with any options, and the graphics table
// parser. The first five bytes choose the options (the fourth also the
// file's name, and with it the containers' readers); the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/conversion.hpp"
#include "graphics/core/graphics_choice.hpp"
#include "reading/image_acceptance.hpp"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const std::uint8_t flags = data[0];
  ConversionChoice choice;
  choice.BlackWhite = (flags & 1) != 0;
  choice.ClearFirst = !choice.BlackWhite && (flags & 2) != 0;
  choice.HomeFirst = !choice.BlackWhite && !choice.ClearFirst && (flags & 4) != 0;
  choice.Menu = choice.HomeFirst && (flags & 8) != 0;
  choice.Utf8 = (flags & 16) != 0;
  choice.Sauce = (flags & 32) != 0;
  const auto number = static_cast<std::int16_t>(data[1] | data[2] << 8);
  if ((flags & 64) != 0) choice.Lines = number;
  if (choice.ClearFirst && (flags & 128) != 0) {
    choice.LinesUp = static_cast<std::int16_t>(data[3] | data[4] << 8);
  }
  const std::string file(reinterpret_cast<const char*>(data) + 5, size - 5);

  ParsedSubstitutions table = ParseSubstitutions(file);
  Check(table.Table.has_value() == table.Error.empty());
  if (choice.BlackWhite && table.Table) choice.Graphics = table.Table;

  static constexpr const char* kNames[] = {"", "A.XB", "A.ADF", "A.IDF", "A.TND", "A.PCB", "A.ANS"};
  AcceptedImage image = AcceptImage(file, file.size(), kNames[data[3] % 7]);
  Check(image.Ok == image.Reason.empty());
  if (!image.Ok) return 0;
  Check(image.Art.Rows >= 1 && image.Art.Rows <= kMaxPictureRows);
  Check(image.Art.Cells.size() == static_cast<std::size_t>(image.Art.Rows) * kRowBytes);
  for (std::size_t at = kImageBytes; at < image.Image.size(); ++at) Check(image.Image[at] == 0);
  const std::string bytes = ConvertImage(image, choice, "20261222");
  std::size_t body = bytes.size();
  if (choice.Sauce) {
    Check(bytes.size() > kSauceBytes && bytes[bytes.size() - kSauceBytes - 1] == '\x1a');
    body -= kSauceBytes + 1;
  }
  if (choice.Utf8) {
    // No byte of the picture reaches the terminal as a control code.
    for (std::size_t at = 0; at < body; ++at) {
      const auto byte = static_cast<std::uint8_t>(bytes[at]);
      Check(byte >= 32 || byte == 0x1B || byte == '\r' || byte == '\n');
      Check(byte != 127);
    }
  }
  return 0;
}
