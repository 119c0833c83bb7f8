// Which IBM graphics characters (codes 128-255) the loaded image uses.
#pragma once

/// Rebuilds CharUsed from the character bytes of the loaded image; attribute
/// bytes are never looked at.
void ScanGraphicsChars();
