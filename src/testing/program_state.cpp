// The reset of all program-wide state, shared by the harness and the fuzzers.
#include "testing/program_state.hpp"

#include "common/conversion_state.hpp"
#include "encoder/encoder_state.hpp"
#include "graphics/graphics_state.hpp"
#include "platform/keyboard.hpp"
#include "platform/video_memory.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"

void ResetProgramState(Platform& platform, std::uint8_t videoMode) {
  SetPlatform(&platform);
  ResetVideo(videoMode);
  KeyboardReset();
  StdInReopen();
  Console = ConsoleState{};
  Dialog = DialogState{};
  Encoder = EncoderState{};
  Graphics = GraphicsState{};
}
