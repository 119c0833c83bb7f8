// The test platform: scripted keys and standard input, no terminal.
#include "platform/pc/terminal_headless.hpp"

// Serves scripted keys and input bytes from queues, front first; an empty key queue throws, an
// empty input queue gives -1, and the program's end is thrown too.
void HeadlessPlatform::TypeKeys(std::string_view text) {
  for (char ch : text) PressKey(static_cast<std::uint8_t>(ch));
}

KeyEvent HeadlessPlatform::ReadKey() {
  ++Presents;
  if (Keys.empty()) throw ScriptExhausted{};
  KeyEvent key = Keys.front();
  Keys.pop_front();
  ++KeysRead;
  return key;
}

int HeadlessPlatform::StdInReadByte() {
  if (StdInData.empty()) return -1;
  // Unsigned, so that a byte FFh gives 255 and not the end mark -1.
  auto byte = static_cast<unsigned char>(StdInData.front());
  StdInData.pop_front();
  return byte;
}

void HeadlessPlatform::Exit(int code, std::string_view report) {
  throw ProgramEnded{code, std::string(report)};
}
