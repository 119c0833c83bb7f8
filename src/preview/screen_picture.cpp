// Screen pictures through libansilove, opened on the first picture: the image
// as a binary text file, or as an XBin when the picture has its own palette
// or font (the renderer draws an XBin's as it draws the file it came in),
// and the DOS console's screen of a colour file. Without iCE colours a
// blinking cell is drawn on its own background, as the renderer draws blink
// in ANSI art (its binary text reader would draw attribute 8xh on dark grey).
#include "preview/screen_picture.hpp"

#include <ansilove.h>

#include <algorithm>

#include "platform/host/shared_library.hpp"

namespace {

// The renderer's entry points, from libansilove opened on the first picture:
// the library and libgd behind it take longer to load than a whole
// conversion, so the program does not link them.
struct Renderer {
  int (*Init)(ansilove_ctx*, ansilove_options*) = nullptr;
  int (*Binary)(ansilove_ctx*, ansilove_options*) = nullptr;
  int (*XBin)(ansilove_ctx*, ansilove_options*) = nullptr;
  char* (*Error)(ansilove_ctx*) = nullptr;
  int (*Clean)(ansilove_ctx*) = nullptr;
  std::string Missing;  // why there is no renderer
};

template <typename Function>
void Resolve(void* library, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(HostLibrarySymbol(library, name));
  if (function == nullptr && missing.empty()) missing = std::string("libansilove has no ") + name;
}

const Renderer& TheRenderer() {
  static const Renderer renderer = [] {
    Renderer r;
    std::string error;
    void* library = HostOpenLibrary("libansilove.so.1", error);
    if (library == nullptr) {
      r.Missing = "the picture library libansilove is not installed (" + error + ")";
      return r;
    }
    Resolve(library, "ansilove_init", r.Init, r.Missing);
    Resolve(library, "ansilove_binary", r.Binary, r.Missing);
    Resolve(library, "ansilove_xbin", r.XBin, r.Missing);
    Resolve(library, "ansilove_error", r.Error, r.Missing);
    Resolve(library, "ansilove_clean", r.Clean, r.Missing);
    return r;
  }();
  return renderer;
}

// The cells as the renderer is to draw them: without iCE colours bit 7
// (blink) drops out, so each cell shows on its own background.
std::vector<std::uint8_t> DrawnCells(const Picture& art) {
  std::vector<std::uint8_t> cells = art.Cells;
  if (!art.Ice)
    for (std::size_t at = 1; at < cells.size(); at += 2) cells[at] &= 0x7F;
  return cells;
}

void PutLittle16(std::vector<std::uint8_t>& bytes, std::size_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

// The picture as an uncompressed XBin in its own palette and font.
std::vector<std::uint8_t> XBinOf(const Picture& art) {
  const PictureLook& look = *art.Look;
  std::vector<std::uint8_t> bytes = {'X', 'B', 'I', 'N', 0x1A};
  PutLittle16(bytes, kScreenColumns);
  PutLittle16(bytes, static_cast<std::size_t>(art.Rows));
  bytes.push_back(static_cast<std::uint8_t>(look.Font.empty() ? 16 : look.GlyphRows));
  bytes.push_back(static_cast<std::uint8_t>((look.Palette.empty() ? 0 : 0x01) |
                                            (look.Font.empty() ? 0 : 0x02) | 0x08));
  bytes.insert(bytes.end(), look.Palette.begin(), look.Palette.end());
  bytes.insert(bytes.end(), look.Font.begin(), look.Font.end());
  const std::vector<std::uint8_t> cells = DrawnCells(art);
  bytes.insert(bytes.end(), cells.begin(), cells.end());
  return bytes;
}

}  // namespace

Drawing DrawScreen(const ScreenImage& image) {
  Picture picture;
  std::copy(image.begin(), image.end(), picture.Cells.begin());
  return DrawPicture(picture);
}

Drawing DrawPicture(const Picture& art) {
  const Renderer& renderer = TheRenderer();
  Drawing picture;
  if (!renderer.Missing.empty()) {
    picture.Error = renderer.Missing;
    return picture;
  }
  ansilove_ctx ctx;
  ansilove_options options;
  if (renderer.Init(&ctx, &options) != 0) {
    picture.Error = "the renderer did not start";
    return picture;
  }
  options.columns = kScreenColumns;
  options.icecolors = art.Ice;
  // The renderer reads the bytes in place; its clean-up unmaps only what it
  // mapped itself, so the "nothing mapped" value it starts with goes back
  // before it runs.
  std::uint8_t* const unmapped = ctx.buffer;
  std::vector<std::uint8_t> bytes = art.Look ? XBinOf(art) : DrawnCells(art);
  ctx.buffer = bytes.data();
  ctx.length = bytes.size();
  if ((art.Look ? renderer.XBin : renderer.Binary)(&ctx, &options) == 0) {
    picture.Png.assign(ctx.png.buffer, ctx.png.buffer + ctx.png.length);
  } else {
    picture.Error = renderer.Error(&ctx);
  }
  ctx.buffer = unmapped;
  renderer.Clean(&ctx);
  return picture;
}
