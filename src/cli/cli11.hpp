// CLI11, without the start-up cost of <iostream>. The header's object that
// sets up the standard streams (and with them the locale) runs in every
// process, about a tenth of a short run's time; veltrane writes through its
// platform layer and takes CLI11's help and errors back as text, so the
// streams are set up only when CLI11 runs (StandardStreams below). This
// saves that time with libstdc++ before GCC 13, whose <iostream> holds the
// object (Debian 12's); later ones set the streams up in the library itself,
// and elsewhere the guard below is left alone and <iostream> comes whole.
#pragma once

#include <istream>
#include <ostream>

#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
// libstdc++'s <iostream> declares the streams and that object only: the
// declarations are here, the object is not.
#define _GLIBCXX_IOSTREAM 1
namespace std {
extern istream cin;
extern ostream cout;
extern ostream cerr;
extern ostream clog;
}  // namespace std
#endif

#include <CLI/CLI.hpp>

/// Sets up the standard streams once, before CLI11 could write to them.
inline void StandardStreams() {
  static const std::ios_base::Init streams;
}
