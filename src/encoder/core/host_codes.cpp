// The choice of writer by format.
#include "encoder/core/host_codes.hpp"

#include <algorithm>

#include "encoder/core/code_writers.hpp"

// Turns a picture into one host format's file. HostCodeFile packs its plain arguments into answers
// and a tail, and HostFileBytes passes them to that format's writer. Only Avatar and ansi receive
// the tail, and ansi, which goes through a screen buffer, gets no observer.
std::string HostFileBytes(HostFormat format, const Picture& picture, const ColourAnswers& answers,
                          const ColourTail& tail, EncoderObserver* observer) {
  switch (format) {
    case HostFormat::Ansi:
      break;
    case HostFormat::Pipe:
      return PipeCodeBytes(picture, answers, observer);
    case HostFormat::PcBoard:
      return PcBoardCodeBytes(picture, answers, observer);
    case HostFormat::Wildcat:
      return WildcatCodeBytes(picture, answers, observer);
    case HostFormat::Avatar:
      return AvatarCodeBytes(picture, answers, tail, observer);
    case HostFormat::CtrlA:
      return CtrlACodeBytes(picture, answers, observer);
  }
  return ColourFileBytes(ScreenBufferOf(picture), answers, tail);
}

std::string HostCodeFile(const Picture& picture, HostFormat format, int lines, bool clear,
                         bool home, bool menu, std::optional<std::int16_t> linesUp) {
  ColourAnswers answers;
  answers.ActiveLines = static_cast<std::int16_t>(std::clamp(lines, 1, kMaxPictureRows));
  answers.ClearFirst = clear;
  answers.HomeFirst = home;
  ColourTail tail;
  // A menu tail takes effect only with a homed cursor, and a lines-up count only with a cleared
  // screen; otherwise each keeps its default.
  tail.Menu = home && menu;
  if (clear) tail.LinesUp = linesUp;
  return HostFileBytes(format, picture, answers, tail);
}
