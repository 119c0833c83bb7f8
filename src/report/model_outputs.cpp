// The command line's outputs made with the terminal models and the picture
// library.
#include "report/model_outputs.hpp"

#include <algorithm>
#include <span>

#include "preview/screen_picture.hpp"
#include "reading/sauce_record.hpp"
#include "terminal_model/ansi_art.hpp"
#include "terminal_model/screen_decode.hpp"
#include "terminal_model/screen_verify.hpp"

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string PngOf(const Drawing& picture, std::string& error) {
  error = picture.Error;
  return {picture.Png.begin(), picture.Png.end()};
}

}  // namespace

VerifyReport VerifyPictureFile(std::string_view fileName, std::string_view colour,
                               const Picture& picture, int activeLines, HostFormat format,
                               VerifyResult* detail) {
  const int rows = std::clamp(activeLines, 1, picture.Rows);
  const VerifyResult result =
      rows > kScreenRows ? VerifyPicture(Bytes(colour), picture, rows, format)
                         : Verify(Bytes(colour), ScreenOf(ScreenBufferOf(picture)), rows, format);
  if (detail != nullptr) *detail = result;
  VerifyReport report{VerifyMessage(fileName, result), result.Dos.Exact()};
  if (!picture.Ice) return report;
  int blinking = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kScreenColumns; ++c) blinking += picture.Attr(r, c) >= 0x80 ? 1 : 0;
  if (blinking > 0) {
    report.Line += "; the DOS console shows " + std::to_string(blinking) +
                   (blinking == 1 ? " iCE cell" : " iCE cells") +
                   " blinking, not on a bright background";
  }
  return report;
}

AcceptedImage DecodeColourFile(std::string_view colour, HostFormat format, ArtEncoding encoding) {
  AcceptedImage image;
  image.Record = FindSauce(colour);
  const std::string_view text = image.Record ? colour.substr(0, image.Record->DataLength) : colour;
  ArtReading reading =
      ReadArt(Bytes(text), {.RecordRows = kScreenRows, .Format = format, .Encoding = encoding});
  if (!reading.Reason.empty()) {
    image.Reason = "a colour file that " + reading.Reason;
    return image;
  }
  AcceptedImage taken = AcceptedArt(std::move(reading));
  taken.Record = std::move(image.Record);
  return taken;
}

std::string PicturePng(const Picture& picture, std::string& error) {
  return PngOf(DrawPicture(picture), error);
}

std::string ConsolePng(std::string_view colour, std::string& error, HostFormat format) {
  return PngOf(DrawScreen(Decode(Bytes(colour), format).Image), error);
}

ScreenImage ScreenOf(const ImageBuffer& buffer) {
  ScreenImage image;
  std::copy(buffer.begin(), buffer.begin() + kImageBytes, image.begin());
  return image;
}
