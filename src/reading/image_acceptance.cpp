// The acceptance rule. A refusal says what the file is, so that a sysop with
// an 80 x 50 picture or an ANSI file sees at once why it was left out.
#include "reading/image_acceptance.hpp"

#include <algorithm>
#include <span>

#include "reading/container.hpp"
#include "terminal_model/ansi_art.hpp"

namespace {

// Decides whether a file can be taken as an 80-column picture and returns either the picture or a
// refusal in words. AcceptImage looks for a SAUCE record, then asks in turn whether the file is a
// container, what its record says, and what its name and size allow; the first that fits settles
// the answer, with no falling back to a later one. The helpers above it each handle one kind, and
// what they accept goes out through Taken or TakenPicture, which fill both the whole picture and
// the writers' buffer. The record is attached only after the picture has been accepted.
std::string Bytes(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// Binary text (5) and no type (0) have no case, since AcceptImage calls this only for other types.
// A number not listed is shown as it is, such as "data type 9".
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

// Called only for file types above 2, so 0 to 2 need no names here.
std::string CharacterTypeName(std::uint8_t type) {
  switch (type) {
    case 3:
      return "RIPscrip graphics";
    case 4:
      return "PCBoard text";
    case 5:
      return "Avatar text";
    case 6:
      return "HTML";
    case 7:
      return "source code";
    case 8:
      return "TundraDraw text";
    default:
      return "character file type " + std::to_string(type);
  }
}

// Ok keeps its default of false, and callers tell a refusal by it.
AcceptedImage Refused(std::string reason) {
  AcceptedImage refused;
  refused.Reason = std::move(reason);
  return refused;
}

// A picture taken: its whole cells, and its first 25 rows for the writers.
AcceptedImage TakenPicture(Picture art) {
  AcceptedImage taken;
  taken.Ok = true;
  // Must come before the move below, which takes the cells out of art.
  taken.Image = ScreenBufferOf(art);
  taken.Art = std::move(art);
  return taken;
}

// A screen image: its 4000 bytes are both the writers' buffer and the 25-row picture.
AcceptedImage Taken(std::string_view bytes) {
  AcceptedImage taken;
  taken.Ok = true;
  // The caller must give at least 4000 bytes. Anything after them, such as a 96-byte tail or a
  // SAUCE record, is not copied, and the end of Image stays zero.
  std::copy_n(bytes.begin(), kImageBytes, taken.Image.begin());
  // Writes over the cells a new Picture already holds, without resizing them.
  std::copy_n(bytes.begin(), kImageBytes, taken.Art.Cells.begin());
  return taken;
}

// An 80-column binary picture of whole rows.
AcceptedImage TakenRows(std::string_view bytes, std::size_t length) {
  // Callers have already checked that length is a multiple of 160, so the division drops nothing:
  // 320160 bytes give 2001 rows, one too many.
  const std::size_t rows = length / kRowBytes;
  if (rows > static_cast<std::size_t>(kMaxPictureRows)) {
    return Refused("an 80x" + std::to_string(rows) + " picture (at most " +
                   std::to_string(kMaxPictureRows) + " rows convert)");
  }
  Picture art;
  art.Rows = static_cast<int>(rows);
  art.Cells.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
  return TakenPicture(std::move(art));
}

AcceptedImage TakenAnsi(std::string_view bytes, int recordRows, bool ice, ArtEncoding encoding) {
  ArtReading reading =
      ReadArt(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
              {.RecordRows = recordRows, .Encoding = encoding});
  // The reading's reason is the end of a sentence, as in "ANSI art that draws more than 2000
  // rows".
  if (!reading.Reason.empty()) return Refused("ANSI art that " + reading.Reason);
  // Kept aside because the reading is moved away on the next line.
  const bool readIce = reading.Ice;
  AcceptedImage taken = AcceptedArt(std::move(reading));
  // Either side can turn iCE on: the caller's flag or the art itself.
  taken.Art.Ice = ice || readIce;
  return taken;
}

std::string Dimensions(std::size_t columns, std::size_t rows) {
  return std::to_string(columns) + "x" + std::to_string(rows) +
         " image (only 80-column pictures convert)";
}

// A file with a record of character text: ANSI art, unless the record says
// another kind of text.
AcceptedImage AcceptCharacterText(std::string_view bytes, const SauceTrailer& record,
                                  ArtEncoding encoding) {
  // The kind is judged before the size, so a 132-column ANSiMation is refused as an ANSiMation.
  // File types 0 and 1 go on to be read.
  if (record.FileType == 2) return Refused("an ANSiMation (a moving picture), not a still picture");
  if (record.FileType > 2) {
    return Refused("not a picture veltrane reads (its SAUCE record says " +
                   CharacterTypeName(record.FileType) + ")");
  }
  // A width of 0 counts as not given and passes.
  if (record.Width != 0 && record.Width != kScreenColumns) {
    return Refused("a " + std::to_string(record.Width) +
                   "-column picture (only 80-column pictures convert)");
  }
  // Checked before anything is drawn, so the record's height is within the limit when it goes on
  // as RecordRows.
  if (record.Height > kMaxPictureRows) {
    return Refused("an 80x" + std::to_string(record.Height) + " picture (at most " +
                   std::to_string(kMaxPictureRows) + " rows convert)");
  }
  // Cutting at DataLength keeps the record and its comments out of the art.
  AcceptedImage taken = TakenAnsi(bytes.substr(0, record.DataLength), record.Height,
                                  (record.Flags & kSauceIceFlag) != 0, encoding);
  if (taken.Ok) taken.Record = record;
  return taken;
}

AcceptedImage AcceptBinaryRecord(std::string_view bytes, SauceTrailer record) {
  // Only binary pictures insist on this byte; character text and containers are read without it.
  if (!record.EndOfFileByte) {
    return Refused("not a screen image (no end-of-file byte before its SAUCE record)");
  }
  const std::size_t length = record.DataLength;
  std::size_t columns = kScreenColumns;
  // Binary text keeps half its width in the file type: 40 means 80 columns, 80 means 160. A record
  // of no type keeps the 80 set above.
  if (record.DataType == kSauceBinaryText) columns = std::size_t{record.FileType} * 2;
  if (columns == 0) return Refused("not a screen image (its SAUCE record gives a width of 0)");
  const std::size_t rowBytes = columns * 2;
  // A length of 0 leaves no remainder, so it needs its own test. Whole rows are checked before the
  // width: at 160 columns a row is 320 bytes, so 4000 bytes fail here, while 8000 pass and are
  // refused below as 160x25.
  if (length % rowBytes != 0 || length == 0) {
    // What the record says the rows are, and that the bytes do not fill them.
    if (record.DataType != kSauceBinaryText) {
      return Refused("not a screen image (the " + Bytes(length) +
                     " before its SAUCE record are not whole rows of 160 bytes, 80 cells of "
                     "2 bytes)");
    }
    // In bytes: a row of N columns is 2N of them, which a count of bytes is not.
    return Refused("not a screen image (its SAUCE record says " + std::to_string(columns) +
                   " columns; the " + Bytes(length) + " before it are not whole rows of " +
                   std::to_string(rowBytes) + " bytes, " + std::to_string(columns) +
                   " cells of 2 bytes)");
  }
  if (columns != kScreenColumns) {
    return Refused(Dimensions(columns, length / rowBytes) + ", as its SAUCE record says");
  }
  // Here bytes still has the record at its end; both helpers copy no more than length.
  AcceptedImage taken = length == kImageBytes ? Taken(bytes) : TakenRows(bytes, length);
  if (!taken.Ok) return taken;
  // The flag counts only in a binary text record; with no type it is ignored.
  taken.Art.Ice = record.DataType == kSauceBinaryText && (record.Flags & kSauceIceFlag) != 0;
  // Moved last, as the lines above still read the record's fields.
  taken.Record = std::move(record);
  return taken;
}

// A container's picture from the bytes before its record, the record kept.
AcceptedImage TakenContainer(Container container, std::string_view bytes,
                             std::optional<SauceTrailer> record) {
  const std::string_view data = record ? bytes.substr(0, record->DataLength) : bytes;
  // The height is passed on only from a character record; 0 stands for none.
  const int recordRows = record && record->DataType == kSauceCharacter ? record->Height : 0;
  ContainerReading reading = ReadContainer(
      container, {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}, recordRows);
  if (!reading.Reason.empty()) return Refused(std::move(reading.Reason));
  AcceptedImage taken = TakenPicture(std::move(reading.Art));
  taken.Record = std::move(record);
  return taken;
}

}  // namespace

AcceptedImage AcceptedArt(ArtReading reading) {
  // Only Art is moved out, so the notes copied below are still there to read.
  AcceptedImage taken = TakenPicture(std::move(reading.Art));
  taken.Ansi = true;
  taken.UnknownSequences = reading.UnknownSequences;
  taken.EndsInsideEscape = reading.EndsInsideEscape;
  taken.ApproximatedCells = reading.ApproximatedCells;
  taken.Utf8 = reading.Utf8;
  taken.Unmapped = reading.Unmapped;
  return taken;
}

// Compares with lower case only, so any-case names depend on what NameExtension returns.
bool AnsiArtName(std::string_view name) {
  const std::string ext = NameExtension(name);
  return ext == ".ans" || ext == ".ice" || ext == ".diz" || ext == ".nfo";
}

// bytes may be just the start of the file while size is its full length; size > bytes.size() is
// how a file too large to read whole is told.
AcceptedImage AcceptImage(std::string_view bytes, std::size_t size, std::string_view name,
                          ArtEncoding encoding) {
  std::optional<SauceTrailer> record;
  // A record stands at the end of a file, so it is looked for only when the whole file is here.
  if (size == bytes.size()) record = FindSauce(bytes);
  const bool ansiName = AnsiArtName(name);
  // A container by its record's types, else by its name.
  std::optional<Container> container;
  if (record) container = ContainerOfRecord(record->DataType, record->FileType);
  // The name is asked only when the record names no container: LOGO.ANS with an XBin record is
  // read as XBin.
  if (!container) container = ContainerNamed(name);
  if (container) {
    if (size > bytes.size())
      return Refused("too large for " + std::string(ContainerWords(*container)));
    return TakenContainer(*container, bytes, std::move(record));
  }
  if (!record) {
    if (ansiName) {
      if (size > bytes.size()) return Refused("too large for ANSI art");
      return TakenAnsi(bytes, 0, NameExtension(name) == ".ice", encoding);
    }
    // Comes before the .BIN rule, so a .BIN of 4000 to 4096 bytes is a 25-row screen like any
    // other.
    if (size >= kImageBytes && size <= kImageBufferBytes) return Taken(bytes);
    // Has to stand before the .BIN rule, because 0 is also a multiple of 160.
    if (size == 0) return Refused("not a screen image (empty)");
    if (NameExtension(name) == ".bin" && size == bytes.size() && size % kRowBytes == 0) {
      return TakenRows(bytes, size);
    }
    return Refused("not a screen image (" + Bytes(size) + ", a screen has 4000)");
  }
  if (record->DataType == kSauceCharacter) return AcceptCharacterText(bytes, *record, encoding);
  // A record of no type ("none") leaves the choice to the name.
  if (record->DataType == 0 && ansiName) {
    AcceptedImage taken =
        TakenAnsi(bytes.substr(0, record->DataLength), 0, NameExtension(name) == ".ice", encoding);
    if (taken.Ok) taken.Record = std::move(record);
    return taken;
  }
  // Past this point the record is binary text or has no type, the two kinds AcceptBinaryRecord
  // tells apart.
  if (record->DataType != 0 && record->DataType != kSauceBinaryText) {
    return Refused("not a screen image (its SAUCE record says " + DataTypeName(record->DataType) +
                   ")");
  }
  return AcceptBinaryRecord(bytes, std::move(*record));
}
