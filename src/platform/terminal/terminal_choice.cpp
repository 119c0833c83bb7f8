// The terminal's description from terminfo (it must place the cursor; it
// may have a direct-colour sibling) and the locale's character set.
#include "platform/terminal/terminal_choice.hpp"

#include <curses.h>
#include <langinfo.h>
#include <term.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool CanPlaceCursor() {
  // Reads the description that setupterm made current. Null means the capability is absent, and -1
  // that the name is not a string capability.
  char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<char*>(-1);
}

bool WantsDirectColour() {
  const char* colourTerm = std::getenv("COLORTERM");
  return colourTerm != nullptr &&
         (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0);
}

}  // namespace

bool UseEnvironmentLocale() {
  // Must come before the question below: until then the program runs in the C locale, whatever the
  // environment says.
  std::setlocale(LC_ALL, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

bool ChooseTerminal(const char* term, int fd, std::string& chosen) {
  int error = 0;
  // With a place for the error given, setupterm returns its failure; with null it would print a
  // message and exit.
  if (setupterm(term, fd, &error) != OK) {
    std::fprintf(stderr, "veltrane: cannot use this terminal (TERM=%s)\n", term);
    return false;
  }
  bool addressable = CanPlaceCursor();
  // Both capabilities are read before del_curterm frees the description they come from.
  int colours = tigetnum("colors");
  del_curterm(cur_term);
  if (!addressable) {
    std::fprintf(
        stderr, "veltrane: cannot use this terminal (TERM=%s): it cannot place the cursor\n", term);
    return false;
  }
  chosen = term;
  // A count of 0x1000000 (2^24) means that the description has direct colour already.
  if (WantsDirectColour() && colours >= 256 && colours < 0x1000000) {
    // "xterm-256color" gives "xterm" and so "xterm-direct"; a name without a hyphen is taken
    // whole. If that description is missing, chosen stays term.
    std::string family = chosen.substr(0, chosen.find('-'));
    std::string direct = family + "-direct";
    if (setupterm(direct.c_str(), fd, &error) == OK) {
      del_curterm(cur_term);
      chosen = direct;
    }
  }
  return true;
}
