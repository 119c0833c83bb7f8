// How the program ends: orderly with an exit code, or with the run-time error
// report "Runtime error NNN at PLACE." and the error's number as exit code.
#pragma once

#include <string_view>

/// Error numbers of the run-time error report.
enum class RunErrorCode : int {
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidFileHandle = 6,
  InvalidDrive = 15,
  DiskReadError = 100,
  DiskWriteError = 101,
  FileNotAssigned = 102,
  FileNotOpen = 103,
  FileNotOpenForInput = 104,
  FileNotOpenForOutput = 105,
  InvalidNumericFormat = 106,
};

/// Ends the program with the run-time error report; the terminal is given back first.
[[noreturn]] void RunError(int code, std::string_view place);
[[noreturn]] inline void RunError(RunErrorCode code, std::string_view place) {
  RunError(static_cast<int>(code), place);
}

/// Ends the program in an orderly way with the exit code.
[[noreturn]] void ExitProgram(int code);

/// A step both ends take first, before the platform ends the program (the
/// DOS files settle the output they have open); the latest given.
void OnProgramEnd(void (*step)());

/// The report's text for an error number and a place, line end included.
void FormatRunError(int code, std::string_view place, char* out, int capacity);
