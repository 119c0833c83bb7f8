// The command line's outputs made with the terminal models and the picture
// library.
#include "report/model_outputs.hpp"

#include <algorithm>
#include <span>

#include "common/host_format.hpp"
#include "preview/screen_picture.hpp"
#include "reading/sauce_record.hpp"
#include "terminal_model/ansi_art.hpp"
#include "terminal_model/screen_decode.hpp"
#include "terminal_model/screen_verify.hpp"
#include "terminal_model/terminal_policy.hpp"

namespace {

// Joins the command line to the terminal models and the renderer: a colour file is verified
// against its picture, decoded into a picture of its own, or drawn as PNG. VerifyPictureFile
// begins with the models' message and appends notes to the same line, first on the host's reading,
// then on blinking iCE cells. The bytes handed to the models are a view of the caller's text, not
// a copy, so that text must outlive the call using them.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// error is overwritten on every call, so words left from an earlier drawing do not remain.
std::string PngOf(const Drawing& picture, std::string& error) {
  error = picture.Error;
  return {picture.Png.begin(), picture.Png.end()};
}

}  // namespace

namespace {

int CountCells(const Picture& picture, int rows, auto&& wanted) {
  int count = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kScreenColumns; ++c)
      count += wanted(picture.Char(r, c), picture.Attr(r, c));
  return count;
}

std::string Cells(int count) {
  return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

// What the host's own reader takes otherwise than the picture meant: the
// cells PCBoard's writer cannot give as they are, and control bytes that
// act on a BBS terminal when the host passes them on.
void NoteHostReading(std::string& line, const Picture& picture, int rows, HostFormat format) {
  if (format == HostFormat::Ansi) return;
  // Cells of 00h are written as blanks, which show as little; FFh loses its blink.
  if (format == HostFormat::PcBoard) {
    const int restores = CountCells(
        picture, rows, [](std::uint8_t, std::uint8_t attr) { return attr == kPcBoardRestore; });
    if (restores > 0) {
      line += "; PCBoard reads @XFF as restore colour: " + Cells(restores) +
              " of attribute FFh written as 7Fh, without blink";
    }
  }
  // Counted for PCBoard too, so its line can carry both notes.
  const int acting = CountCells(
      picture, rows, [](std::uint8_t ch, std::uint8_t) { return ch == 0x0C || ch == 0x1B; });
  if (acting > 0) {
    line += "; " + Cells(acting) + " of 0Ch or 1Bh" + (acting == 1 ? " acts" : " act") +
            " on a BBS terminal through the host (FF clears the screen, ESC starts a sequence)";
  }
}

}  // namespace

VerifyReport VerifyPictureFile(std::string_view fileName, std::string_view colour,
                               const Picture& picture, int activeLines, HostFormat format,
                               int screenRows, VerifyResult* detail) {
  // Zero or negative activeLines become 1 and too many become the picture's rows, which keeps
  // CountCells inside the picture. std::clamp needs picture.Rows to be at least 1.
  const int rows = std::clamp(activeLines, 1, picture.Rows);
  // The rows compared decide the path, not the picture's height: a tall picture with few active
  // lines is still verified as a single screen.
  const VerifyResult result =
      rows > kScreenRows
          ? VerifyPicture(Bytes(colour), picture, rows, format, screenRows)
          : Verify(Bytes(colour), ScreenOf(ScreenBufferOf(picture)), rows, format, screenRows);
  if (detail != nullptr) *detail = result;
  VerifyReport report{VerifyMessage(fileName, result), result.Dos.Exact()};
  NoteHostReading(report.Line, picture, rows, format);
  // The notes from here on change the line alone; DosExact keeps the models' verdict.
  if (!picture.Ice) return report;
  const int blinking =
      CountCells(picture, rows, [](std::uint8_t, std::uint8_t attr) { return attr >= 0x80; });
  if (blinking == 0) return report;
  // The terminals on which those cells blink, named as the line names them.
  std::string where;
  // The total is needed before the names are joined, to know which is last. With three terminals
  // the second name follows a comma and the third follows \" and \", as named has then reached 3.
  const auto count = static_cast<std::size_t>(
      std::count(result.BitSevenBlinks.begin(), result.BitSevenBlinks.end(), true));
  std::size_t named = 0;
  for (std::size_t i = 0; i < kVerifyTerminals.size(); ++i) {
    if (!result.BitSevenBlinks[i]) continue;
    if (named++ > 0) where += named == count ? " and " : ", ";
    const TerminalPolicy* terminal = kVerifyTerminals[i];
    if (terminal == &kDosConsole || terminal == &kBbsTerminal) where += "the ";
    where += terminal->Name;
  }
  if (named == 0) return report;
  report.Line += "; " + where + (named == 1 ? " shows " : " show ") + std::to_string(blinking) +
                 (blinking == 1 ? " iCE cell" : " iCE cells") +
                 " blinking, not on a bright background";
  return report;
}

AcceptedImage DecodeColourFile(std::string_view colour, HostFormat format, ArtEncoding encoding) {
  AcceptedImage image;
  image.Record = FindSauce(colour);
  // The art ends where the record's DataLength says, so the SAUCE bytes are not read as part of
  // the picture.
  const std::string_view text = image.Record ? colour.substr(0, image.Record->DataLength) : colour;
  ArtReading reading =
      ReadArt(Bytes(text), {.RecordRows = kScreenRows, .Format = format, .Encoding = encoding});
  if (!reading.Reason.empty()) {
    image.Reason = "a colour file that " + reading.Reason;
    return image;
  }
  AcceptedImage taken = AcceptedArt(std::move(reading));
  // AcceptedArt is given the reading alone, so the record found above is put into its result here.
  taken.Record = std::move(image.Record);
  return taken;
}

std::string PicturePng(const Picture& picture, std::string& error) {
  return PngOf(DrawPicture(picture), error);
}

std::string ConsolePng(std::string_view colour, std::string& error, HostFormat format) {
  return PngOf(DrawScreen(Decode(Bytes(colour), format).Image), error);
}

// Copies the first kImageBytes bytes and leaves out the rest; the buffer must hold at least that
// many.
ScreenImage ScreenOf(const ImageBuffer& buffer) {
  ScreenImage image;
  std::copy(buffer.begin(), buffer.begin() + kImageBytes, image.begin());
  return image;
}
