// Choosing the terminal: the locale's character set, and the terminfo
// description to run on, checked to be one the dialog can use.
#pragma once

#include <string>

/// Takes the locale from the environment; true when it writes UTF-8.
bool UseEnvironmentLocale();

/// The description to use for term on the terminal at fd, in chosen; false
/// (with a message on standard error) when the program cannot run on it.
/// Where the terminal says it takes direct colour (COLORTERM) but its
/// description does not, the family's "-direct" description is chosen, if
/// there is one.
bool ChooseTerminal(const char* term, int fd, std::string& chosen);
