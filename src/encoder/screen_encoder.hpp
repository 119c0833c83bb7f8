// The screen encoder: the active rows of Image as ANSI lines in OutFile.
#pragma once

/// Encodes the first ActiveLines rows of Image into OutFile, with the status panel running.
void EncodeScreen();
