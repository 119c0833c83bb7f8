// The acceptance rule. A refusal says what the file is, so that a sysop with
// an 80 x 50 picture or an ANSI file sees at once why it was left out.
#include "cli/image_acceptance.hpp"

#include <algorithm>

namespace {

std::string Bytes(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// Only types AcceptImage refuses come here, so 0 and kSauceBinaryText have no case. A number
// without a name is shown as it is: 9 gives "data type 9".
std::string DataTypeName(std::uint8_t type) {
  switch (type) {
    case 1:
      return "character text (ANSI or ASCII)";
    case 2:
      return "a bitmap";
    case 3:
      return "a vector drawing";
    case 4:
      return "audio";
    case 6:
      return "XBin";
    case 7:
      return "an archive";
    case 8:
      return "an executable";
    default:
      return "data type " + std::to_string(type);
  }
}

AcceptedImage Refused(std::string reason) {
  AcceptedImage refused;
  refused.Reason = std::move(reason);
  return refused;
}

// The bytes must hold at least kImageBytes, as no length is checked here. Only that many are
// copied, so the rest of Image keeps its zeros even for a 4096-byte file.
AcceptedImage Taken(std::string_view bytes) {
  AcceptedImage taken;
  taken.Ok = true;
  std::copy_n(bytes.begin(), kImageBytes, taken.Image.begin());
  return taken;
}

std::string Dimensions(std::size_t columns, std::size_t rows) {
  return std::to_string(columns) + "x" + std::to_string(rows) +
         " image (only 80x25 screens convert)";
}

}  // namespace

AcceptedImage AcceptImage(std::string_view bytes, std::size_t size) {
  // Size alone decides first: a file in this range is taken without a look for a SAUCE record, and
  // its Record stays empty.
  if (size >= kImageBytes && size <= kImageBufferBytes) return Taken(bytes);
  std::optional<SauceTrailer> record;
  // The record stands at the end of a file, so it is looked for only when bytes is the whole file
  // and not just its head.
  if (size == bytes.size()) record = FindSauce(bytes);
  if (!record) {
    if (size == 0) return Refused("not a screen image (empty)");
    return Refused("not a screen image (" + Bytes(size) + ", a screen has 4000)");
  }
  if (record->DataType != 0 && record->DataType != kSauceBinaryText) {
    return Refused("not a screen image (its SAUCE record says " + DataTypeName(record->DataType) +
                   ")");
  }
  if (!record->EndOfFileByte) {
    return Refused("not a screen image (no end-of-file byte before its SAUCE record)");
  }
  const std::size_t length = record->DataLength;
  std::size_t columns = kScreenColumns;
  // Binary text stores half its width in FileType: 40 means 80 columns, 80 means 160. Data type 0
  // keeps the 80 assumed above.
  if (record->DataType == kSauceBinaryText) columns = std::size_t{record->FileType} * 2;
  // This has to come before the row arithmetic, where a width of 0 would divide by zero.
  if (columns == 0) return Refused("not a screen image (its SAUCE record gives a width of 0)");
  const std::size_t rowBytes = columns * 2;
  // Zero bytes would pass the remainder test as whole rows, so they are refused separately.
  if (length % rowBytes != 0 || length == 0) {
    // What the record says the rows are, and that the bytes do not fill them.
    if (record->DataType != kSauceBinaryText) {
      return Refused("not a screen image (the " + Bytes(length) +
                     " before its SAUCE record are not whole rows of 80 columns)");
    }
    return Refused("not a screen image (its SAUCE record says " + std::to_string(columns) +
                   " columns; the " + Bytes(length) + " before it are not whole rows of " +
                   std::to_string(columns) + ")");
  }
  // Both tests are needed: a 40-column image of 4000 bytes has the right length but is 4000 / 80 =
  // 50 rows.
  if (columns != kScreenColumns || length != kImageBytes) {
    return Refused(Dimensions(columns, length / rowBytes));
  }
  AcceptedImage taken = Taken(bytes);
  taken.Record = std::move(record);
  return taken;
}
