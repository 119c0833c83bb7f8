// The black & white copy of the loaded image, with the graphics characters
// replaced.
#pragma once

/// Rebuilds all of PlainImage from Image and Substitution: codes 128-255
/// become their replacement, other characters stay, every attribute becomes 7.
void BuildPlainImage();
