// The report's files. Each job writes its own pictures and page, named by
// its number in the run (so no name of an input is ever part of a path or
// an address), created anew unless --force; the run writes the index last,
// from the rows the jobs made, in input order.
#include "report/report_writer.hpp"

#include <filesystem>
#include <system_error>

#include "platform/host/host_files.hpp"
#include "report/model_outputs.hpp"
#include "report/report_views.hpp"

namespace {

// A terminal's name as part of a file name: "BBS terminal" gives "bbs-terminal".
std::string Slug(std::string_view name) {
  std::string slug;
  for (const char ch : name) {
    const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (ch >= 'A' && ch <= 'Z') {
      slug += static_cast<char>(ch - 'A' + 'a');
    } else if (alnum) {
      slug += ch;
    } else if (!slug.empty() && slug.back() != '-') {
      // A run of other characters gives one hyphen and a leading run gives none, so "xterm.js"
      // becomes "xterm-js". A trailing run does leave its hyphen.
      slug += '-';
    }
  }
  return slug;
}

}  // namespace

// A terminal's picture from the input's own rows and the rows drawn apart,
// which a terminal showing the same rows as one before it shares.
std::string ReportWriter::Compose(
    ShownPicture& shown, const Picture& own, const std::string& stem, const std::string& ownFile,
    std::vector<std::pair<std::vector<std::uint8_t>, std::string>>& drawn, int& pictures) const {
  // The leading :: picks the free function that splits the picture into slices; without it the
  // name would find this member.
  const ComposedPicture composed = ::Compose(shown.Shown, own);
  std::string file;
  if (composed.Drawn.Rows > 0) {
    // Terminals are matched by their drawn cells alone, which is enough because each shown picture
    // takes its Ice flag from the same input picture.
    for (const auto& [cells, name] : drawn) {
      if (cells == composed.Drawn.Cells) file = name;
    }
    if (file.empty()) {
      file = stem + "-" + Slug(shown.View.Name) + ".png";
      std::string error;
      const std::string png = PicturePng(composed.Drawn, error);
      if (png.empty()) return "picture: " + error;
      if (std::string failure = Put(file, png); !failure.empty()) return failure;
      ++pictures;
      // Remembered and counted only once the file is written, so a later terminal never refers to
      // a picture that failed.
      drawn.emplace_back(composed.Drawn.Cells, file);
    }
  }
  // A picture scrolled up one row with a new last row, 25 rows high, gives two slices: own rows
  // from 1 at top 0 for 24 rows, then drawn row 0 at top 24 for 1 row. When nothing was drawn,
  // file is empty but no slice uses it.
  for (const ComposedSlice& slice : composed.Slices) {
    shown.View.Slices.push_back({slice.Own ? ownFile : file,
                                 slice.Own ? own.Rows : composed.Drawn.Rows, slice.From, slice.Top,
                                 slice.Rows});
  }
  return {};
}

std::string ReportWriter::Path(const std::string& file) const {
  return (std::filesystem::path(dir_) / file).string();
}

// Returns an empty string on success and a line for the user otherwise. Without force_ an existing
// file is an error, which is told apart by EEXIST so that the message can name the option.
std::string ReportWriter::Put(const std::string& file, std::string_view bytes) const {
  const std::string path = Path(file);
  const int rc = force_ ? HostReplaceFile(path, bytes) : HostCreateFile(path, bytes);
  if (rc == EEXIST) return path + ": already exists (--force replaces it)";
  return rc == 0 ? std::string() : path + ": " + HostErrorText(rc);
}

// Only the index is looked for here, because Finish writes it last and a clash would otherwise
// show after all the work. The numbered files meet the same rule one by one in Put.
std::string PrepareReport(const std::string& dir, bool force) {
  std::error_code error;
  if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
    return "--report " + dir + ": not a directory";
  std::filesystem::create_directories(dir, error);
  if (error) return "--report " + dir + ": " + HostErrorText(error.value());
  const std::string index = (std::filesystem::path(dir) / "index.html").string();
  if (!force && HostExists(index)) return index + ": already exists (--force replaces it)";
  return {};
}

// Const, and it leaves rows_ and counts_ alone: what the index needs travels back in the result,
// for Add to take in. Any failure, handed in or met here, still gives an index row and a count.
ReportedInput ReportWriter::Write(int number, const std::string& name, const std::string& failure,
                                  const ReportFacts& facts) const {
  ReportEntry entry;
  entry.Number = number;
  entry.Name = name;
  entry.Failure = failure;
  ReportedInput out;
  if (failure.empty() && facts.Converted) {
    entry.Rows = facts.Art.Rows;
    entry.Ice = facts.Art.Ice;
    entry.Written = facts.Written;
    entry.VerdictLine = facts.Verdicts;
    if (facts.Record) {
      entry.Title = facts.Record->Title;
      entry.Author = facts.Record->Author;
      entry.Group = facts.Record->Group;
    }
    const std::string stem = std::to_string(number);
    entry.Picture = stem + ".png";
    std::string error;
    std::string png = PicturePng(facts.Art, error);
    out.Failure = png.empty() ? "picture: " + error : Put(entry.Picture, png);
    out.Pictures += out.Failure.empty() ? 1 : 0;
    // Drops the file name and the ": " after it, so "A.COL: exact" loses 5 + 2 characters. The min
    // keeps substr from throwing when the line is shorter than that, as an empty one is.
    const std::string_view verdicts =
        std::string_view(facts.Verdicts)
            .substr(std::min(facts.Verdicts.size(), facts.FileName.size() + 2));
    std::vector<std::pair<std::vector<std::uint8_t>, std::string>> drawn;  // cells, file
    for (ShownPicture& shown : ShownPictures(facts.Result, verdicts, facts.Colour, facts.Art,
                                             facts.ActiveLines, facts.Format)) {
      TerminalView& view = shown.View;
      view.Picture = entry.Picture;
      // An exact terminal shows the input's own picture and needs no slices. After a first failure
      // nothing more is drawn, so that its message is the one kept.
      if (!view.Exact && out.Failure.empty())
        out.Failure = Compose(shown, facts.Art, stem, entry.Picture, drawn, out.Pictures);
      entry.Terminals.push_back(std::move(view));
    }
    // The page comes after its pictures, so it is written only when they all were.
    if (out.Failure.empty()) out.Failure = Put(PageName(number), InputPage(entry));
    if (!out.Failure.empty()) entry.Failure = out.Failure;
  } else if (entry.Failure.empty()) {
    entry.Failure = "not converted";
  }
  // The row and the count both read entry.Failure, so they have to follow the last place that sets
  // it.
  out.Row = IndexRow(entry);
  out.Counts.Add(entry);
  out.Counts.Pictures = out.Pictures;
  return out;
}

// Changes the shared totals without a lock, so calls must not overlap. Rows appear in the index in
// the order of these calls.
void ReportWriter::Add(const ReportedInput& input) {
  rows_ += input.Row;
  counts_.Exact += input.Counts.Exact;
  counts_.Differs += input.Counts.Differs;
  counts_.Failed += input.Counts.Failed;
  counts_.Pictures += input.Counts.Pictures;
}

std::string ReportWriter::Finish() const {
  return Put("index.html", IndexPage(counts_, rows_));
}
