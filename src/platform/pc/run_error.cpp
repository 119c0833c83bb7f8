// The ends of the program: the run-time error report and the orderly exit.
#include "platform/pc/run_error.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/pc/platform.hpp"

namespace {

void (*endStep)() = nullptr;

void TakeEndStep() {
  if (endStep != nullptr) endStep();
}

}  // namespace

void OnProgramEnd(void (*step)()) {
  endStep = step;
}

void FormatRunError(int code, std::string_view place, char* out, int capacity) {
  std::snprintf(out, static_cast<std::size_t>(capacity), "Runtime error %03d at %.*s.\r\n", code,
                static_cast<int>(place.size()), place.data());
}

void RunError(int code, std::string_view place) {
  char report[128];
  FormatRunError(code, place, report, sizeof report);
  TakeEndStep();
  CurrentPlatform().Exit(code, report);
  std::abort();  // a platform's Exit never returns
}

void ExitProgram(int code) {
  TakeEndStep();
  CurrentPlatform().Exit(code, {});
  std::abort();
}
