// The substitution editor: lists the graphics characters the image uses and
// lets the operator choose a plain replacement for any code 128-255.
#pragma once

/// Resets every replacement to a blank, lists the used codes and edits the
/// table until the operator enters 0. Expects the window (1,1)-(80,25), a
/// cleared screen, yellow as foreground and CharUsed freshly scanned.
void EditSubstitutions();
