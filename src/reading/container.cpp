// Handing a container's bytes to its reader.
#include "reading/container.hpp"

#include "reading/artworx_reader.hpp"
#include "reading/ice_draw_reader.hpp"
#include "reading/pcboard_reader.hpp"
#include "reading/tundra_reader.hpp"
#include "reading/xbin_reader.hpp"

// Hands the bytes unchanged to one reader and returns its picture or refusal as it stands. Only
// the PCBoard reader is given recordRows.
ContainerReading ReadContainer(Container container, FileBytes bytes, int recordRows) {
  switch (container) {
    case Container::XBin:
      return ReadXBin(bytes);
    case Container::Artworx:
      return ReadArtworx(bytes);
    case Container::IceDraw:
      return ReadIceDraw(bytes);
    case Container::TundraDraw:
      return ReadTundraDraw(bytes);
    case Container::PcBoard:
      // Leaves the switch for the PCBoard return below, which also ends the function for the
      // compiler.
      break;
  }
  return ReadPcBoard(bytes, recordRows);
}
