// Black & white output: the graphics question, the substitution review and
// the plain text file.
#pragma once

/// Asks whether graphics characters are replaced and runs the tries; Abort ends the program.
void ReviewSubstitutions();
/// Draws the status frame and writes the active rows as plain lines ended by CR.
void WritePlainText();
