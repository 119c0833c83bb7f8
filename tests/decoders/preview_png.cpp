// preview_png: the pictures veltrane draws, for checking them against the
// ansilove command.
//
// Usage: preview_png IMAGE OUT.png          the image's picture
//        preview_png --console FILE OUT.png  what the DOS console shows of FILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "preview/screen_picture.hpp"
#include "terminal_model/screen_decode.hpp"

int main(int argc, char** argv) {
  const bool console = argc == 4 && std::string(argv[1]) == "--console";
  if (argc != 3 && !console) {
    std::fprintf(stderr, "usage: preview_png [--console] FILE OUT.png\n");
    return 2;
  }
  std::ifstream in(argv[console ? 2 : 1], std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  ScreenPicture picture;
  if (console) {
    picture = DrawScreen(Decode(bytes).Image);
  } else {
    if (bytes.size() < 4000) {
      std::fprintf(stderr, "preview_png: not a screen image\n");
      return 1;
    }
    ScreenImage image;
    std::copy(bytes.begin(), bytes.begin() + 4000, image.begin());
    picture = DrawScreen(image);
  }
  if (picture.Png.empty()) {
    std::fprintf(stderr, "preview_png: %s\n", picture.Error.c_str());
    return 1;
  }
  std::ofstream out(argv[console ? 3 : 2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(picture.Png.data()),
            static_cast<std::streamsize>(picture.Png.size()));
  return out ? 0 : 1;
}
