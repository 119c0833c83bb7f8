// What comes before and after the encoded screen: the active-lines and
// framing questions, the output file's creation, and the colour file's tail.
#pragma once

/// Asks the active lines and, for colour, the clear-screen and home questions;
/// clears the screen and creates OutFile.
void AskFramingOptions();
/// Appends the reset escape and the chosen tail to a colour file.
void WriteFramingTail();
