// The program's entry and the frame of the dialog: the title screen, the
// conversion loop and the finishing question.
#pragma once

/// Starts the console, shows the title screen and waits for any key.
void ShowTitleScreen();
/// Closes the output file and asks for another conversion; N ends the program.
void FinishConversion();
/// The end on an empty name: the whole screen cleared, exit code 0.
[[noreturn]] void EndOnEmptyName();
/// The whole run: the title screen, then conversions until the program ends.
[[noreturn]] void RunProgram();
