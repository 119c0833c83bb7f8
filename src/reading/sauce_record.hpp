// SAUCE, the art scene's metadata trailer: finding one at the end of a file,
// and making one for an output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kSauceBytes = 128;
inline constexpr std::uint8_t kEndOfFile = 0x1A;

/// What the command line reads from a record at a file's end.
struct SauceTrailer {
  std::size_t DataLength = 0;  // the bytes before the end-of-file byte (or before the trailer)
  bool EndOfFileByte = false;  // a 1Ah stands before the comment block and record
  std::uint8_t DataType = 0;   // 1 character text, 5 binary text ...
  std::uint8_t FileType = 0;   // for binary text: the width in columns / 2; for
                               // character text 0 ASCII, 1 ANSi, 2 ANSiMation ...
  std::uint16_t Width = 0;     // character text: TInfo1, the columns (0: not given)
  std::uint16_t Height = 0;    // character text: TInfo2, the rows (0: not given)
  std::uint8_t Flags = 0;      // bit 0 iCE colours, bits 1-2 letter spacing
  std::string Title;           // 35 bytes, as stored (blank-padded)
  std::string Author;          // 20 bytes
  std::string Group;           // 20 bytes
  std::string Date;            // 8 bytes, "CCYYMMDD"
  std::vector<std::string> Comments;  // the COMNT block's 64-byte lines, when it is there
};

inline constexpr std::uint8_t kSauceCharacter = 1;
inline constexpr std::uint8_t kSauceBinaryText = 5;
inline constexpr std::uint8_t kSauceIceFlag = 0x01;

/// The trailer at the end of file, when the file ends with a "SAUCE00" record.
std::optional<SauceTrailer> FindSauce(std::string_view file);

/// What a made record says about the output it follows.
struct SauceFacts {
  std::string Title, Author, Group;   // cut or blank-padded to their fields
  std::string Date;                   // "CCYYMMDD"
  std::vector<std::string> Comments;  // lines of 64 bytes (cut or blank-padded), at most 255
  std::uint32_t FileSize = 0;         // the output's bytes before the 1Ah
  bool Ansi = true;                   // ANSi escapes, or plain ASCII text
  std::uint16_t Lines = 25;           // rows of the picture
  bool BinaryText = false;            // an 80-column binary text picture instead
  std::uint8_t Flags = 0;             // TFlags (binary text: iCE colours)
};

/// The 1Ah and the 128-byte record, to be appended to an output.
std::string MakeSauce(const SauceFacts& facts);
