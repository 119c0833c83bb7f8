#include "preview/screen_picture.hpp"

#include <ansilove.h>

Picture DrawScreen(const ScreenImage& image) {
  ansilove_ctx ctx;
  ansilove_options options;
  Picture picture;
  if (ansilove_init(&ctx, &options) != 0) {
    picture.Error = "the renderer did not start";
    return picture;
  }
  options.columns = kScreenColumns;
  // The renderer reads the bytes in place; its clean-up unmaps only what it
  // mapped itself, so the "nothing mapped" value it starts with goes back
  // before it runs.
  std::uint8_t* const unmapped = ctx.buffer;
  ScreenImage bytes = image;
  ctx.buffer = bytes.data();
  ctx.length = bytes.size();
  if (ansilove_binary(&ctx, &options) == 0) {
    picture.Png.assign(ctx.png.buffer, ctx.png.buffer + ctx.png.length);
  } else {
    picture.Error = ansilove_error(&ctx);
  }
  ctx.buffer = unmapped;
  ansilove_clean(&ctx);
  return picture;
}
