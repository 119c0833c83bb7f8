// Reading an input of the command line, whatever the user names: a regular
// file or standard input, never more than the largest file its kind can be.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// A kind of input: the largest file it can be, and its name for a refusal.
struct InputKind {
  std::size_t Largest;
  std::string_view Name;  // "a screen image"
};

inline constexpr std::size_t kLargestColourFile = std::size_t{1} << 20;
inline constexpr std::size_t kLargestGraphicsTable = std::size_t{64} << 10;

struct InputBytes {
  std::string Bytes;
  std::string Failure;  // empty, or why nothing was read: "not found", "too large for ..."
};

class HostOpenedFile;

/// The bytes of path, or of standard input for "-"; of opened, when given,
/// the file already opened under that name.
InputBytes ReadInputFile(const std::string& path, const InputKind& kind,
                         HostOpenedFile* opened = nullptr);

/// The kinds the command line reads.
InputKind PictureInput();
InputKind ColourFileInput();
InputKind GraphicsTableInput();
