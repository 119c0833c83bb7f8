// DOS-like file services: a file of bytes opened for reading, and a text
// file created for writing. Every call returns 0 or a DOS-like error number
// (see run_error.hpp); the caller decides whether a failure is tested or
// fatal. Names are code page 437 text, used exactly as given.
#pragma once

#include <cstdint>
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
};

/// Creates the file, or empties an existing one.
int DosTextCreate(std::string_view name, DosTextFile& file);
/// Writes all of the text, or fails with nothing more written after the failure.
/// A FIFO or a device that takes the text slowly is waited for, as a slow disk
/// is, with the platform ticking meanwhile.
int DosTextWrite(DosTextFile& file, std::string_view text);
int DosTextClose(DosTextFile& file);

/// True when both names lead to the same existing file (not merely equal names).
bool DosSameFile(std::string_view a, std::string_view b);
