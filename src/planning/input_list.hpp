// The images a run converts, from the arguments and a list of names: files,
// the pictures of directories, and standard input, one after another as the
// run asks for them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "planning/sorted_names.hpp"

class HostListReader;
class HostOpenedFile;

struct InputItem {
  std::string Path;  // as given, or directory/entry; empty for standard input
  bool Stdin = false;
  std::string Error;  // set when the argument gives no image (an empty directory, say)
  bool Argument =
      false;  // a file named as an argument itself (not an entry of a directory or list)
  // A list's file, opened when it was listed (the open that told it was no
  // directory), for the read; none otherwise.
  std::shared_ptr<HostOpenedFile> Opened{};

  /// The name a failure line shows.
  std::string Shown() const { return Stdin ? "standard input" : Path; }
};

/// Where a run's inputs are named.
struct InputNames {
  std::vector<std::string> Arguments;  // files, directories, "-" for standard input
  std::string FilesFrom;               // --files-from: a list of names, "-" standard input
  bool NulSeparated = false;           // -0: the list's names end in NUL, not newline
  bool Decode = false;                 // directories give colour files, not pictures
};

/// The inputs in order: each argument, then each name of the list. A
/// directory gives its entries of the run's kinds (pictures: .BIN, .ANS,
/// .ICE, .DIZ, .NFO and the containers .XB, .ADF, .IDF, .TND, .PCB; for
/// --decode colour files: .COL, .ANS, .ICE, .DIZ,
/// .NFO), in any case, sorted, without descending into subdirectories; it is
/// read when the run reaches it, and the list a name at a time.
class InputSource {
 public:
  /// openListed: each file named, in the arguments or the list, is opened as
  /// it is listed, and given open (a run's own source; a source that only
  /// counts or names opens none).
  explicit InputSource(const InputNames& names, bool openListed = false);
  ~InputSource();
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;

  /// The next input; false at the end.
  bool Next(InputItem& item);
  /// Whether Next would answer without waiting for a list's writer (a pipe,
  /// a terminal), waited for at most waitMs milliseconds.
  bool Ready(int waitMs);
  /// How many inputs Next has given.
  std::uint32_t Given() const { return given_; }
  /// The same inputs can be listed again (the list, if any, is a regular file).
  bool Relistable() const { return relistable_; }

 private:
  bool FromName(const std::string& name, bool inList, InputItem& item);

  const InputNames& names_;
  std::size_t argument_ = 0;
  std::unique_ptr<SortedNames> directory_;  // the entries of the directory being given
  std::string directoryPath_;
  std::unique_ptr<HostListReader> list_;
  bool listDone_ = false;
  std::uint32_t given_ = 0;
  bool relistable_;
  bool openListed_;
};

/// Every input of the names at once (for tests and the checks before a run).
std::vector<InputItem> ListInputs(const InputNames& names);
/// The arguments as a run of pictures lists them.
std::vector<InputItem> ExpandInputs(const std::vector<std::string>& arguments);
