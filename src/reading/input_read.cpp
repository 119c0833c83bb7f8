// Input reading over the host's bounded reads, with the refusals in words.
#include "reading/input_read.hpp"

#include "platform/host/host_files.hpp"
#include "reading/image_acceptance.hpp"

InputBytes ReadInputFile(const std::string& path, const InputKind& kind, HostOpenedFile* opened) {
  HostRead read = path == "-"         ? HostReadStdin(kind.Largest)
                  : opened != nullptr ? opened->Read(kind.Largest)
                                      : HostReadFile(path, kind.Largest);
  if (read.Error != 0) return {{}, HostErrorText(read.Error)};
  if (read.TooLarge) {
    // The size is known for a regular file; of a stream only that it is larger.
    const std::string size = read.Size == kind.Largest + 1
                                 ? "more than " + std::to_string(kind.Largest) + " bytes"
                                 : std::to_string(read.Size) + " bytes";
    return {{}, "too large for " + std::string(kind.Name) + " (" + size + ")"};
  }
  return {std::move(read.Bytes), {}};
}

InputKind PictureInput() {
  return {kLargestPictureFile, "a picture"};
}

InputKind ColourFileInput() {
  return {kLargestColourFile, "a colour file"};
}

InputKind GraphicsTableInput() {
  return {kLargestGraphicsTable, "a graphics table"};
}
