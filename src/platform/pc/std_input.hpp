// The operating system's standard input, as raw bytes. The console layer
// builds the line reads over it.
#pragma once

/// True when standard input is the terminal (lines are typed and echoed).
bool StdInIsTerminal();

/// The next byte of redirected standard input, or -1 at its end.
int StdInReadByte();
