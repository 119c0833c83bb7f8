/*
 * Passes colour text and screen images to the terminal models and the picture renderer, and turns
 * the results into strings for the command line. Colour text goes to Verify beside an image, or to
 * Decode, whose screen is returned or drawn as a PNG. No state is kept between calls, and drawing
 * errors come back through the error argument.
 */
#include "cli/model_outputs.hpp"

#include <algorithm>
#include <filesystem>
#include <span>

#include "preview/screen_picture.hpp"
#include "terminal_model/screen_decode.hpp"
#include "terminal_model/screen_verify.hpp"

namespace {

// The span borrows the text's storage, so it must not outlive the text.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The error is overwritten on success too, so an earlier call's words do not linger.
std::string PngOf(const ScreenPicture& picture, std::string& error) {
  error = picture.Error;
  return {picture.Png.begin(), picture.Png.end()};
}

}  // namespace

// With suffix ".png", art/WELCOME.BIN gives art/WELCOME.png, or out/WELCOME.png when outDir is
// "out".
std::string SiblingPath(const std::string& input, const std::string& outDir,
                        std::string_view suffix) {
  const std::filesystem::path in(input);
  std::string name = in.stem().string();
  name += suffix;
  const std::filesystem::path dir =
      outDir.empty() ? in.parent_path() : std::filesystem::path(outDir);
  return (dir / name).string();
}

VerifyReport VerifyColourFile(std::string_view fileName, std::string_view colour,
                              const ScreenImage& image, int activeLines, HostFormat format) {
  const VerifyResult result = Verify(Bytes(colour), image, activeLines, format);
  return {VerifyMessage(fileName, result), result.Dos.Exact()};
}

DecodedFile DecodeColourFile(std::string_view colour, HostFormat format) {
  const DecodedScreen decoded = Decode(Bytes(colour), format);
  return {std::string(decoded.Image.begin(), decoded.Image.end()), decoded.UnknownSequences};
}

std::string ScreenPng(const ScreenImage& image, std::string& error) {
  return PngOf(DrawScreen(image), error);
}

std::string ConsolePng(std::string_view colour, std::string& error, HostFormat format) {
  return PngOf(DrawScreen(Decode(Bytes(colour), format).Image), error);
}

ScreenImage ScreenOf(const ImageBuffer& buffer) {
  ScreenImage image;
  std::copy(buffer.begin(), buffer.begin() + kImageBytes, image.begin());
  return image;
}
