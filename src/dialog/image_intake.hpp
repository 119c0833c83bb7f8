// The screen image intake: the name prompt, the existence test, the load and
// its size test, the image shown with the row ruler, and the confirmation.
#pragma once

#include <string_view>

/// True when an image has been loaded, shown and confirmed; false on an empty name.
bool AskScreenImage();
/// True when a file of that name (its first 14 characters) can be opened for reading.
bool FileExists(std::string_view name);
/// Loads InName into Image; true exactly when the file holds 4000 to 4096 bytes.
bool LoadScreenImage();
/// Puts Image on the screen with the row ruler and the labels.
void ShowScreenImage();
