// The per-image pipeline: active lines, graphics, the writers shared with the
// dialog, then the glyphs and the record the command line may add.
#include "cli/conversion.hpp"

#include <algorithm>

#include "common/active_lines.hpp"
#include "encoder/core/colour_file.hpp"
#include "encoder/core/glyph_text.hpp"
#include "encoder/core/host_codes.hpp"
#include "encoder/core/scrolling_colour.hpp"
#include "graphics/core/plain_text.hpp"
#include "reading/sauce_record.hpp"

namespace {

bool Visible(std::uint8_t ch, std::uint8_t attr) {
  const bool blank = ch == 0 || ch == ' ' || ch == 255;
  return !blank || (attr & 0x70) != 0;
}

// The writers' bytes for an image whose characters are as they are to stand.
std::string WriterBytes(const ImageBuffer& image, const ConversionChoice& choice,
                        std::int16_t lines) {
  if (choice.BlackWhite) return PlainFileBytes(image, lines);
  ColourAnswers answers{lines, choice.ClearFirst, choice.HomeFirst, choice.Portable};
  ColourTail tail;
  tail.Menu = choice.HomeFirst && choice.Menu;
  if (choice.ClearFirst) tail.LinesUp = choice.LinesUp;
  return ColourFileBytes(image, answers, tail);
}

std::string Field(const std::optional<SauceTrailer>& record, std::string SauceTrailer::*field) {
  return record ? (*record).*field : std::string();
}

// The bytes of a picture of at most 25 active lines: the dialog's writers.
std::string ScreenBytes(const AcceptedImage& input, bool ice, const ConversionChoice& choice,
                        std::int16_t lines) {
  const ImageBuffer& image = choice.BlackWhite && choice.Graphics
                                 ? SubstituteGraphics(input.Image, *choice.Graphics)
                                 : input.Image;
  std::string bytes = WriterBytes(image, choice, lines);
  if (ice && !choice.BlackWhite) bytes.insert(0, kIceColoursOn);
  return bytes;
}

// --utf8, for cat and less -R: every row in order, whatever the height (the
// dialog's forms write a short picture's last row first and come back to
// it, which a terminal shows only when the picture starts at its top).
std::string Utf8Bytes(const AcceptedImage& input, bool ice, const ConversionChoice& choice,
                      int lines) {
  Picture picture = lines > kScreenRows ? input.Art : PictureOf(input.Image);
  picture.Ice = ice;
  if (choice.BlackWhite) {
    if (choice.Graphics) picture = SubstitutePictureGraphics(picture, *choice.Graphics);
    return Utf8PlainPictureBytes(picture, lines);
  }
  std::string bytes = choice.HomeFirst ? "\x1b[H" : "";
  bytes += Utf8PictureBytes(picture, lines, choice.ClearFirst);
  if (choice.ClearFirst && choice.LinesUp) {
    bytes += CursorUp(*choice.LinesUp);
  } else if (choice.HomeFirst && choice.Menu) {
    bytes += MenuCleanUp(lines + 1);
  }
  return bytes;
}

// A host format's file: of the writers' 25 rows when no more are active (so
// a shorter picture goes on in blanks as the dialog's forms have it), of the
// whole picture otherwise.
std::string HostBytes(const AcceptedImage& input, const Picture& picture,
                      const ConversionChoice& choice, int lines) {
  Picture rows = lines > kScreenRows ? picture : PictureOf(input.Image);
  rows.Ice = picture.Ice;
  return HostCodeFile(rows, choice.Format, lines, choice.ClearFirst, choice.HomeFirst, choice.Menu,
                      choice.LinesUp);
}

// The bytes of a picture of more than 25 active lines: every row in order.
std::string TallBytes(const Picture& picture, const ConversionChoice& choice, int lines) {
  if (choice.BlackWhite) {
    const Picture plain =
        choice.Graphics ? SubstitutePictureGraphics(picture, *choice.Graphics) : picture;
    return PlainPictureBytes(plain, lines);
  }
  return ScrollingColourBytes(picture, lines, choice.ClearFirst);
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

Picture ChosenPicture(const AcceptedImage& input, const ConversionChoice& choice) {
  Picture picture = input.Art;
  if (choice.Ice) picture.Ice = *choice.Ice;
  return picture;
}

int PictureActiveLines(const Picture& picture, const ConversionChoice& choice) {
  if (picture.Rows <= kScreenRows) return ActiveLinesFor(ScreenBufferOf(picture), choice);
  if (choice.Lines) return std::min<int>(*choice.Lines, picture.Rows);
  for (int row = picture.Rows; row > 1; --row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      if (Visible(picture.Char(row - 1, column), picture.Attr(row - 1, column))) return row;
    }
  }
  return 1;
}

int ImageActiveLines(const AcceptedImage& input, const ConversionChoice& choice) {
  // The writers' buffer is the picture's first 25 rows, as PictureActiveLines reads them.
  if (input.Art.Rows <= kScreenRows) return ActiveLinesFor(input.Image, choice);
  return PictureActiveLines(input.Art, choice);
}

std::string TallRefusal(int activeLines, const ConversionChoice& choice) {
  if (activeLines <= kScreenRows || choice.BlackWhite) return {};
  // Avatar's cleared screen is its positioned form too.
  const bool avatarClear = choice.Format == HostFormat::Avatar && choice.ClearFirst;
  const char* option = choice.HomeFirst ? (choice.Menu ? "--menu" : "--home")
                       : choice.LinesUp ? "--up"
                       : avatarClear    ? "--clear with --format avatar"
                                        : nullptr;
  if (option == nullptr) return {};
  return std::string(option) + " positions the picture on one screen, and this one has " +
         std::to_string(activeLines) + " active lines (more than 25 scroll)";
}

std::string ConvertImage(const AcceptedImage& input, const ConversionChoice& choice,
                         std::string_view date) {
  const int lines = ImageActiveLines(input, choice);
  const bool ice = choice.Ice.value_or(input.Art.Ice);
  std::string bytes;
  if (choice.Utf8) {
    bytes = Utf8Bytes(input, ice, choice, lines);
  } else if (choice.Format == HostFormat::Ansi && lines <= kScreenRows) {
    // The dialog's writers over the image buffer: no copy of the picture is needed.
    bytes = ScreenBytes(input, ice, choice, static_cast<std::int16_t>(lines));
  } else {
    const Picture picture = ChosenPicture(input, choice);
    bytes = choice.Format != HostFormat::Ansi ? HostBytes(input, picture, choice, lines)
                                              : TallBytes(picture, choice, lines);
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
    if (ice && !choice.BlackWhite) facts.Flags = kSauceIceFlag;
    bytes += MakeSauce(facts);
  }
  return bytes;
}
