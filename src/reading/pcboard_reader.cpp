// The PCBoard reader: the host's own code reader and the console model that
// reads ANSI art, so a .PCB reads as --decode --format pcboard reads it. The
// host's colour memory first: one pass of the same code reader, with @X00
// and @XFF read as the host reads them, writes each as the colour it leaves.
#include "reading/pcboard_reader.hpp"

#include <vector>

#include "reading/container_bytes.hpp"
#include "terminal_model/ansi_art.hpp"
#include "terminal_model/host_code_parser.hpp"

namespace {

// The file again with every colour code written as the colour it sets.
struct ColoursWritten {
  std::vector<std::uint8_t> Out;
  void Pass(std::uint8_t byte) { Out.push_back(byte); }
  void Glyph(std::uint8_t ch) { Out.push_back(ch); }
  void Attribute(std::uint8_t, std::uint8_t value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    Out.insert(Out.end(), {'@', 'X', static_cast<std::uint8_t>(kHex[value >> 4]),
                           static_cast<std::uint8_t>(kHex[value & 15])});
  }
  void Clear() { Out.insert(Out.end(), {'@', 'C', 'L', 'S', '@'}); }
  // Codes of other hosts only.
  void MoveTo(int, int) {}
  void Move(int, int) {}
  void EraseToEnd() {}
};

std::vector<std::uint8_t> HostColoursWritten(FileBytes bytes) {
  HostCodeParser host(HostFormat::PcBoard, true);
  ColoursWritten written;
  written.Out.reserve(bytes.size());
  for (const std::uint8_t *at = bytes.data(), *end = at + bytes.size(); at < end;) {
    if (const std::size_t plain = host.Plain(at, end); plain > 0) {
      written.Out.insert(written.Out.end(), at, at + plain);
      at += plain;
    } else if (const std::size_t code = host.WholeCode(at, end, written); code > 0) {
      at += code;
    } else {
      host.Push(*at++, written);
    }
  }
  host.Finish(written);
  return written.Out;
}

// Whether the file holds an @X00 or @XFF at all: most files have neither,
// and read without the first pass.
bool SavesOrRestores(FileBytes bytes) {
  for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
    if (bytes[at] != '@' || bytes[at + 1] != 'X') continue;
    const int a = bytes[at + 2] | 0x20, b = bytes[at + 3] | 0x20;  // hex letters in either case
    if ((a == '0' && b == '0') || (a == 'f' && b == 'f')) return true;
  }
  return false;
}

}  // namespace

ContainerReading ReadPcBoard(FileBytes bytes, int recordRows) {
  std::vector<std::uint8_t> coloured;
  if (SavesOrRestores(bytes)) {
    coloured = HostColoursWritten(bytes);
    bytes = coloured;
  }
  ArtReading art = ReadArt(bytes, {.RecordRows = recordRows, .Format = HostFormat::PcBoard});
  if (!art.Reason.empty()) return Refusal(Container::PcBoard, "that " + art.Reason);
  ContainerReading reading;
  reading.Art = std::move(art.Art);
  reading.Art.Ice = false;
  return reading;
}
