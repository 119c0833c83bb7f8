// The PCBoard reader: the host's own code reader (which keeps the colour
// @X00 saves and @XFF restores, as the host does) and the console model that
// reads ANSI art, so a .PCB reads as --decode --format pcboard reads it.
#include "reading/pcboard_reader.hpp"

#include "reading/container_bytes.hpp"
#include "terminal_model/ansi_art.hpp"

ContainerReading ReadPcBoard(FileBytes bytes, int recordRows) {
  ArtReading art = ReadArt(bytes, {.RecordRows = recordRows, .Format = HostFormat::PcBoard});
  if (!art.Reason.empty()) return Refusal(Container::PcBoard, "that " + art.Reason);
  ContainerReading reading;
  reading.Art = std::move(art.Art);
  reading.Art.Ice = false;
  return reading;
}
