// scrolling_encode: writes the scrolling colour file of a tall picture, so
// the decoder test can show it on the real terminals.
//
// Usage: scrolling_encode PICTURE OUT.COL ACTIVE_LINES clear|none blink|ice
//   PICTURE holds 160 bytes a row (character, attribute), 1 to 2000 rows.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "encoder/core/scrolling_colour.hpp"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: scrolling_encode PICTURE OUT.COL ACTIVE_LINES clear|none blink|ice\n");
    return 2;
  }
  const std::string form = argv[4];
  const std::string colours = argv[5];
  char* end = nullptr;
  const long lines = std::strtol(argv[3], &end, 10);
  if (*end != '\0' || (form != "clear" && form != "none") ||
      (colours != "blink" && colours != "ice")) {
    std::fprintf(stderr, "scrolling_encode: bad arguments\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::uint8_t> cells{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  const std::size_t rows = cells.size() / kRowBytes;
  if (cells.empty() || cells.size() % kRowBytes != 0 || rows > kMaxPictureRows) {
    std::fprintf(stderr, "scrolling_encode: %s is not 160 bytes a row, 1 to 2000 rows\n", argv[1]);
    return 1;
  }
  Picture picture;
  picture.Rows = static_cast<int>(rows);
  picture.Ice = colours == "ice";
  picture.Cells = std::move(cells);
  const std::string bytes = ScrollingColourBytes(picture, static_cast<int>(lines), form == "clear");
  std::ofstream out(argv[2], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}
