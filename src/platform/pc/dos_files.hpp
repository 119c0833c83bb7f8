// DOS-like file services: a file of bytes opened for reading, and a text
// file created for writing. Every call returns 0 or a DOS-like error number
// (see run_error.hpp); the caller decides whether a failure is tested or
// fatal. Names are code page 437 text, used exactly as given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DosFile {
  int Handle = -1;
  bool Regular = false;
};

/// Opens for reading without reading anything. Never blocks: a FIFO or a
/// device opens, but reading it fails. A directory is "file not found".
int DosOpenRead(std::string_view name, DosFile& file);
/// Reads up to count bytes; got is how many arrived (fewer at the end of the file).
int DosRead(DosFile& file, std::uint8_t* buffer, int count, int& got);
int DosFileSize(DosFile& file, long& size);
int DosClose(DosFile& file);

struct DosTextFile {
  int Handle = -1;
  bool Regular = true;  // false for a FIFO or a device, which may take its bytes slowly
  // A file goes in under Target only when closed whole; until then it has
  // no name (Anonymous) or a hidden one beside Target.
  std::string Target{};
  std::string Hidden{};
  bool Anonymous = false;
  bool Failed = false;  // a write failed: the file is never put under the name
};

/// Starts the file named: its text goes to a new file that takes the name,
/// replacing any earlier one, only when DosTextClose ends it whole. A FIFO or
/// a device is written directly.
int DosTextCreate(std::string_view name, DosTextFile& file);
/// Writes all of the text, or fails with nothing more written after the failure.
/// A FIFO or a device that takes the text slowly is waited for, as a slow disk
/// is, with the platform ticking meanwhile.
int DosTextWrite(DosTextFile& file, std::string_view text);
/// Ends the file: puts it under its name. On a failure (or after a failed
/// write) nothing is left of it, and an earlier file of that name is kept.
int DosTextClose(DosTextFile& file);
/// Drops a file that was not ended: the earlier file of its name stays.
void DosTextDiscard(DosTextFile& file);
/// For an orderly end or a run-time error: the output still open is ended
/// as it stands, what was written of it under its name, unless a write to it
/// failed, when it is dropped.
void DosEndOpenOutput();
/// For a signal: the output still open is dropped, its hidden name removed
/// (async-signal-safe).
void DosDropUnfinishedOutput();

/// True when both names lead to the same existing file (not merely equal names).
bool DosSameFile(std::string_view a, std::string_view b);
