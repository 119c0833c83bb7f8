// The report's pages from values: the index of a run's inputs and a page for
// each, standalone HTML5 naming only files of the report's own directory,
// with no script, every name and text from the inputs escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Cells side by side in one row that differ from the picture (0-based).
struct CellRun {
  int Row = 0;
  int Column = 0;
  int Count = 1;
};

/// Rows of a picture file shown in a terminal's picture: Rows rows from
/// row From of File (of FileRows rows), at row Top.
struct PictureSlice {
  std::string File;
  int FileRows = 0;
  int From = 0;
  int Top = 0;
  int Rows = 0;
};

/// What one terminal shows of an input's colour file.
struct TerminalView {
  std::string Name;     // "DOS console"
  std::string Verdict;  // "exact", or the cells that differ and why
  bool Exact = true;
  std::string Picture;  // the file (in the report's directory) of what it shows
  int Rows = 0;         // that picture's rows
  std::vector<CellRun> Differing;
  // When given, the picture is made of these (its rows found in the input's
  // picture, the others drawn apart), and Picture is not used.
  std::vector<PictureSlice> Slices;
};

/// One input of the run, converted or failed.
struct ReportEntry {
  int Number = 0;                    // from 1, in input order
  std::string Name;                  // the input as named
  std::string Failure;               // why it failed; empty when converted
  std::string Title, Author, Group;  // its SAUCE fields as stored (code page 437)
  int Rows = 0;                      // 80 x Rows
  bool Ice = false;                  // attribute bit 7 is a bright background
  std::vector<std::string> Written;  // the files the run wrote for it
  std::string Picture;               // its picture, in the report's directory
  std::string VerdictLine;           // the verify line, its file's name first
  std::vector<TerminalView> Terminals;

  bool Differs() const;
};

/// The counts the index heads its list with.
struct ReportCounts {
  int Exact = 0;    // converted, exact on every terminal
  int Differs = 0;  // converted, differing on one terminal or more
  int Failed = 0;
  int Pictures = 0;  // the pictures in the report's directory

  void Add(const ReportEntry& entry);
};

/// The name of an input's page in the report's directory: "3.html".
std::string PageName(int number);

/// The index's row of an entry.
std::string IndexRow(const ReportEntry& entry);

/// The index: its head, the rows (IndexRow's, in input order), its end.
std::string IndexPage(const ReportCounts& counts, std::string_view rows);

/// The page of one converted input: its facts, the verify line, the
/// picture beside what each terminal shows, the differing cells marked.
std::string InputPage(const ReportEntry& entry);
