// Screen pictures through libansilove, opened on the first picture: the image
// as a binary text file, and the DOS console's screen of a colour file.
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
    Resolve(library, "ansilove_error", r.Error, r.Missing);
    Resolve(library, "ansilove_clean", r.Clean, r.Missing);
    return r;
  }();
  return renderer;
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
  std::vector<std::uint8_t> bytes = art.Cells;
  ctx.buffer = bytes.data();
  ctx.length = bytes.size();
  if (renderer.Binary(&ctx, &options) == 0) {
    picture.Png.assign(ctx.png.buffer, ctx.png.buffer + ctx.png.length);
  } else {
    picture.Error = renderer.Error(&ctx);
  }
  ctx.buffer = unmapped;
  renderer.Clean(&ctx);
  return picture;
}
