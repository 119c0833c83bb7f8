// Which container a file is, by its name or its record, and its name in words.
#include "reading/container_kinds.hpp"

// Two separate ways to a container, neither looking at the file's contents: the name's extension,
// lowered here and compared by ContainerNamed, or the record's two type numbers. Both give nullopt
// when nothing matches. The words for a container open the readers' refusals.
std::string NameExtension(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  // The folders go first, or "pack.xb/LOGO" would yield ".xb/logo" instead of no extension.
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  // The dot stays in, so a bare "XB" never matches and ".pcb" is all extension.
  std::string ext(name.substr(dot));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

std::optional<Container> ContainerNamed(std::string_view name) {
  const std::string ext = NameExtension(name);
  if (ext == ".xb") return Container::XBin;
  if (ext == ".adf") return Container::Artworx;
  if (ext == ".idf") return Container::IceDraw;
  if (ext == ".tnd") return Container::TundraDraw;
  if (ext == ".pcb") return Container::PcBoard;
  return std::nullopt;
}

std::optional<Container> ContainerOfRecord(std::uint8_t dataType, std::uint8_t fileType) {
  // The file type is not looked at here; the character types below need both numbers.
  if (dataType == 6) return Container::XBin;
  if (dataType == 1 && fileType == 4) return Container::PcBoard;
  if (dataType == 1 && fileType == 8) return Container::TundraDraw;
  return std::nullopt;
}

std::string_view ContainerWords(Container container) {
  switch (container) {
    case Container::XBin:
      return "an XBin file";
    case Container::Artworx:
      return "an Artworx file";
    case Container::IceDraw:
      return "an iCE Draw file";
    case Container::TundraDraw:
      return "a TundraDraw file";
    case Container::PcBoard:
      break;
  }
  return "a PCBoard file";
}
