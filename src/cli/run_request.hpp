// What a command line asks veltrane to do, as values: the options' meaning
// once read, for the rules that judge them and the run that does it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/conversion.hpp"

/// The --graphics choice before any file it names is read.
enum class GraphicsChoice { Keep, Blank, Ascii, File };

struct CommandLine {
  ConversionChoice Choice;  // what every image gets
  GraphicsChoice Graphics = GraphicsChoice::Keep;
  std::string GraphicsFile;                   // with GraphicsChoice::File
  std::vector<std::string> Inputs;            // files, directories, "-" for standard input
  ArtEncoding Encoding = ArtEncoding::Guess;  // --encoding: how ANSI art's characters are written
  std::string FilesFrom;      // --files-from FILE: more inputs, one a line ("-": stdin)
  bool NulSeparated = false;  // -0: the list's names end in NUL
  int Jobs = 0;               // -j N: workers; 0: one for each processor available
  std::string OutDir;         // -o DIR; empty: beside each input
  bool OutDirMade = false;    // -o DIR made by the run: no output is there before it writes one
  bool ToStdout = false;      // -o -
  bool Quiet = false;         // -q: no progress bar, no summary
  // How callers will see the files, through the terminal models, and pictures.
  bool Verify = false;     // --verify: each colour file made, on the models against its image
  std::string VerifyOnly;  // --verify-only FILE: an existing colour file ...
  std::string Against;     // ... against --against IMAGE
  int ScreenRows = 25;     // --rows N: the callers' screen height for the models (24 or 25)
  bool Decode = false;     // --decode: the inputs are colour files, the outputs screen images
  bool Png = false;        // --png: pictures (alone: instead of converting)
  bool Force = false;      // --force: pictures and decoded images may replace existing files
  std::string Report;      // --report DIR: index.html and a page for each input
};

struct ParsedCommandLine {
  std::optional<CommandLine> Run;  // empty: the program ends with ExitCode, Out and Err
  int ExitCode = 0;
  std::string Out;  // --help, --version
  std::string Err;  // an error line and the usage
};

inline constexpr int kExitUsage = 2;
