// The per-image pipeline: active lines, graphics, the writers shared with the
// dialog, then the glyphs and the record the command line may add.
#include "cli/conversion.hpp"

#include "cli/glyph_text.hpp"
#include "cli/host_output.hpp"
#include "cli/sauce_record.hpp"
#include "common/active_lines.hpp"
#include "encoder/core/colour_file.hpp"
#include "graphics/core/plain_text.hpp"

namespace {

bool Visible(std::uint8_t ch, std::uint8_t attr) {
  const bool blank = ch == 0 || ch == ' ' || ch == 255;
  return !blank || (attr & 0x70) != 0;
}

// The writers' bytes for an image whose characters are as they are to stand.
std::string WriterBytes(const ImageBuffer& image, const ConversionChoice& choice,
                        std::int16_t lines) {
  if (choice.BlackWhite) return PlainFileBytes(image, lines);
  if (choice.Format != HostFormat::Ansi) {
    return HostCodeFile(PictureOf(image), choice.Format, lines, choice.ClearFirst, choice.HomeFirst,
                        choice.Menu, choice.LinesUp);
  }
  ColourAnswers answers{lines, choice.ClearFirst, choice.HomeFirst, choice.Portable};
  ColourTail tail;
  tail.Menu = choice.HomeFirst && choice.Menu;
  if (choice.ClearFirst) tail.LinesUp = choice.LinesUp;
  return ColourFileBytes(image, answers, tail);
}

std::string Field(const std::optional<SauceTrailer>& record, std::string SauceTrailer::*field) {
  return record ? (*record).*field : std::string();
}

}  // namespace

std::int16_t VisibleRows(const ImageBuffer& image) {
  for (int row = kScreenRows; row > 1; --row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const auto at = static_cast<std::size_t>((row - 1) * kRowBytes + column * 2);
      if (Visible(image[at], image[at + 1])) return static_cast<std::int16_t>(row);
    }
  }
  return 1;
}

std::int16_t ActiveLinesFor(const ImageBuffer& image, const ConversionChoice& choice) {
  return choice.Lines ? LimitActiveLines(*choice.Lines) : VisibleRows(image);
}

std::string ConvertImage(const AcceptedImage& input, const ConversionChoice& choice,
                         std::string_view date) {
  const std::int16_t lines = ActiveLinesFor(input.Image, choice);
  const ImageBuffer& image = choice.BlackWhite && choice.Graphics
                                 ? SubstituteGraphics(input.Image, *choice.Graphics)
                                 : input.Image;
  std::string bytes;
  if (choice.Utf8) {
    bytes = WithGlyphs(WriterBytes(MarkCharacters(image), choice, lines), image);
    if (!choice.BlackWhite) bytes = RestoreBeforeColour(bytes);
  } else {
    bytes = WriterBytes(image, choice, lines);
  }
  if (choice.Sauce) {
    SauceFacts facts;
    facts.Title = Field(input.Record, &SauceTrailer::Title);
    facts.Author = Field(input.Record, &SauceTrailer::Author);
    facts.Group = Field(input.Record, &SauceTrailer::Group);
    facts.Date = date;
    facts.FileSize = static_cast<std::uint32_t>(bytes.size());
    facts.Ansi = !choice.BlackWhite;
    facts.Lines = static_cast<std::uint16_t>(lines < 1 ? 1 : lines);
    bytes += MakeSauce(facts);
  }
  return bytes;
}
