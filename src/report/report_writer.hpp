// --report DIR: what each job gathers of its input for the report, the
// pictures and page it writes there, and the index the run writes at its end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/host_format.hpp"
#include "common/picture.hpp"
#include "reading/sauce_record.hpp"
#include "report/report_pages.hpp"
#include "report/report_views.hpp"
#include "terminal_model/screen_verify.hpp"

/// What a job gathers for the report as it converts its input.
struct ReportFacts {
  bool Converted = false;  // the colour file was made and verified
  Picture Art;             // the picture, bit 7 as chosen
  std::string Colour;      // the colour file's bytes
  int ActiveLines = 0;
  HostFormat Format = HostFormat::Ansi;
  std::optional<SauceTrailer> Record;  // the input's own
  VerifyResult Result;
  std::string Verdicts;  // the verify line
  std::string FileName;  // the colour file's name heading it
  std::vector<std::string> Written;
};

/// An input's part of the report, made by its job, taken in input order.
struct ReportedInput {
  std::string Row;      // its row of the index
  std::string Failure;  // a file of the report not written: the input fails
  int Pictures = 0;     // drawn into the directory
  ReportCounts Counts;  // its one count
};

/// The report's directory made when missing, its index.html not there
/// unless force: the failure line, or empty.
std::string PrepareReport(const std::string& dir, bool force);

class ReportWriter {
 public:
  ReportWriter(std::string dir, bool force) : dir_(std::move(dir)), force_(force) {}

  /// In the job's worker: its pictures and page written, its index row made.
  ReportedInput Write(int number, const std::string& name, const std::string& failure,
                      const ReportFacts& facts) const;
  /// An input's part, in input order.
  void Add(const ReportedInput& input);
  /// index.html: the failure line, or empty.
  std::string Finish() const;

 private:
  std::string Compose(ShownPicture& shown, const Picture& own, const std::string& stem,
                      const std::string& ownFile,
                      std::vector<std::pair<std::vector<std::uint8_t>, std::string>>& drawn,
                      int& pictures) const;
  std::string Path(const std::string& file) const;
  std::string Put(const std::string& file, std::string_view bytes) const;

  std::string dir_;
  bool force_;
  ReportCounts counts_;
  std::string rows_;
};
