// Shared libraries opened when a feature first needs them, so that the
// program does not load them (and what they load) at every start.
#pragma once

#include <string>

/// Opens the library (by its file name, e.g. "libansilove.so.1"); null with
/// the loader's words in error when it cannot.
void* HostOpenLibrary(const char* name, std::string& error);

/// The address of a symbol of an opened library, or null.
void* HostLibrarySymbol(void* library, const char* symbol);
