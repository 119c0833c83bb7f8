// SAUCE records. Numbers are little-endian; text fields are blank-padded.
#include "reading/sauce_record.hpp"

#include <algorithm>

namespace {

// Reads and writes the trailer by fixed byte offsets. FindSauce works backwards from the end of
// the file: the record, then a comment block if one is there, then a single 1Ah, and what remains
// is the data's length. MakeSauce lays the same pieces out forwards, so an offset changed in one
// must change in the other.
constexpr std::string_view kId = "SAUCE00";
constexpr std::string_view kCommentId = "COMNT";
constexpr std::size_t kCommentLine = 64;

// Goes from the highest byte down, so 50 00 gives 0x0050, 80. The caller keeps at + size within
// bytes, and size at most 4.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i > 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i - 1]);
  }
  return value;
}

void PutLittle(std::string& bytes, std::size_t at, std::uint32_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

// Cuts text at size but pads nothing: the rest of the field keeps whatever the caller filled it
// with.
void PutText(std::string& bytes, std::size_t at, std::string_view text, std::size_t size) {
  for (std::size_t i = 0; i < size && i < text.size(); ++i) bytes[at + i] = text[i];
}

}  // namespace

std::optional<SauceTrailer> FindSauce(std::string_view file) {
  if (file.size() < kSauceBytes) return std::nullopt;
  const std::string_view record = file.substr(file.size() - kSauceBytes);
  if (record.substr(0, kId.size()) != kId) return std::nullopt;
  SauceTrailer trailer;
  trailer.DataType = static_cast<std::uint8_t>(record[94]);
  trailer.FileType = static_cast<std::uint8_t>(record[95]);
  trailer.Width = static_cast<std::uint16_t>(Little(record, 96, 2));
  trailer.Height = static_cast<std::uint16_t>(Little(record, 98, 2));
  trailer.Flags = static_cast<std::uint8_t>(record[105]);
  trailer.Title = record.substr(7, 35);
  trailer.Author = record.substr(42, 20);
  trailer.Group = record.substr(62, 20);
  trailer.Date = record.substr(82, 8);
  std::size_t start = file.size() - kSauceBytes;
  // A comment count without its block is common enough; the block is taken off only when there.
  const std::size_t comments = Little(record, 104, 1);
  // Two comments make 5 + 2 * 64 = 133 bytes.
  const std::size_t block = kCommentId.size() + comments * kCommentLine;
  // start is unsigned, so start >= block must be tested before the subtraction, which would
  // otherwise wrap around.
  if (comments > 0 && start >= block &&
      file.substr(start - block, kCommentId.size()) == kCommentId) {
    start -= block;
    for (std::size_t line = 0; line < comments; ++line)
      trailer.Comments.emplace_back(
          file.substr(start + kCommentId.size() + line * kCommentLine, kCommentLine));
  }
  // Takes off one 1Ah at most; a second one before it counts as data.
  trailer.EndOfFileByte = start > 0 && static_cast<std::uint8_t>(file[start - 1]) == kEndOfFile;
  trailer.DataLength = trailer.EndOfFileByte ? start - 1 : start;
  return trailer;
}

std::string MakeSauce(const SauceFacts& facts) {
  std::string record(kSauceBytes, '\0');
  PutText(record, 0, kId, kId.size());
  // Blanks cover title to date, bytes 7 to 89; the numbers and the font name after them stay
  // zero-filled.
  for (std::size_t at = 7; at < 90; ++at) record[at] = ' ';
  PutText(record, 7, facts.Title, 35);
  PutText(record, 42, facts.Author, 20);
  PutText(record, 62, facts.Group, 20);
  PutText(record, 82, facts.Date, 8);
  PutLittle(record, 90, facts.FileSize, 4);
  if (facts.BinaryText) {
    record[94] = static_cast<char>(kSauceBinaryText);
    record[95] = static_cast<char>(80 / 2);  // the width in columns / 2
  } else {
    record[94] = static_cast<char>(kSauceCharacter);
    record[95] = static_cast<char>(facts.Ansi ? 1 : 0);  // ANSi or ASCII
    PutLittle(record, 96, 80, 2);                        // width
    PutLittle(record, 98, facts.Lines, 2);
  }
  record[105] = static_cast<char>(facts.Flags);
  PutText(record, 106, "IBM VGA", 22);
  // The count is stored in one byte, so 300 comments are cut to 255 instead of wrapping to 44.
  const std::size_t comments = std::min<std::size_t>(facts.Comments.size(), 255);
  std::string block;
  if (comments > 0) {
    record[104] = static_cast<char>(comments);
    block.assign(kCommentId.size() + comments * kCommentLine, ' ');
    PutText(block, 0, kCommentId, kCommentId.size());
    for (std::size_t line = 0; line < comments; ++line)
      PutText(block, kCommentId.size() + line * kCommentLine, facts.Comments[line], kCommentLine);
  }
  return std::string(1, static_cast<char>(kEndOfFile)) + block + record;
}
