// The report's pages from values: escaped names everywhere they appear, the
// differing cells boxed where they are, the failed inputs listed with their
// reason, every picture named by its file in the directory.
#include "report/report_pages.hpp"

#include <gtest/gtest.h>

namespace {

constexpr const char* kHostile = "art/<img src=x onerror=alert(1)>.ANS";

ReportEntry Converted() {
  ReportEntry entry;
  entry.Number = 3;
  entry.Name = kHostile;
  entry.Title = "Title<script>";
  entry.Rows = 30;
  entry.Written = {"out/<img src=x onerror=alert(1)>.COL"};
  entry.Picture = "3.png";
  entry.VerdictLine = "<img src=x onerror=alert(1)>.COL: exact on DOS console; xterm: 2 cells";
  TerminalView dos{"DOS console", "exact", true, "3.png", 30, {}, {}};
  TerminalView xterm{"xterm", "2 cells differ at 5,2 6,2", false, "3-xterm.png",
                     31,      {{1, 4, 2}, {29, 79, 1}},    {}};
  entry.Terminals = {dos, xterm};
  return entry;
}

int Count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ReportPages, NamesAndTextsFromTheInputsAreEscapedEverywhere) {
  const ReportEntry entry = Converted();
  for (const std::string& page : {InputPage(entry), IndexRow(entry)}) {
    EXPECT_EQ(Count(page, "<img src=x"), 0) << page;
    EXPECT_EQ(Count(page, "<script"), 0) << page;
    EXPECT_GT(Count(page, "&lt;img src=x onerror=alert(1)&gt;.ANS"), 0) << page;
    EXPECT_GT(Count(page, "Title&lt;script&gt;"), 0) << page;
  }
  EXPECT_EQ(Count(InputPage(entry), "<title>art/&lt;img src=x onerror=alert(1)&gt;.ANS"), 1);
}

TEST(ReportPages, APageShowsThePictureBesideEachTerminalWithTheDifferingCellsBoxed) {
  const std::string page = InputPage(Converted());
  // The picture itself, then the exact DOS console showing the same file.
  EXPECT_EQ(Count(page, "<img src=\"3.png\" width=\"640\" height=\"480\""), 2);
  EXPECT_EQ(Count(page, "<img src=\"3-xterm.png\" width=\"640\" height=\"496\""), 1);
  // Cells are 8 x 16 pixels: a run of two at column 5, row 2; the last cell of row 30.
  EXPECT_EQ(Count(page, "style=\"left:32px;top:16px;width:16px;height:16px\""), 1);
  EXPECT_EQ(Count(page, "style=\"left:632px;top:464px;width:8px;height:16px\""), 1);
  EXPECT_EQ(Count(page, "class=\"cell\""), 2);
  EXPECT_EQ(Count(page, "differs on 1 of 2 terminals"), 1);
  EXPECT_EQ(Count(page, "<a href=\"index.html#input-3\">"), 1);
}

TEST(ReportPages, TheIndexCountsAndListsEveryInputTheFailedWithTheirReason) {
  ReportEntry exact = Converted();
  exact.Number = 1;
  exact.Terminals.pop_back();
  ReportEntry failed;
  failed.Number = 2;
  failed.Name = "BROKEN.BIN";
  failed.Failure = "not a screen image (10 bytes, a screen has 4000)";
  ReportCounts counts;
  std::string rows;
  for (const ReportEntry& entry : {exact, failed, Converted()}) {
    counts.Add(entry);
    rows += IndexRow(entry);
  }
  EXPECT_EQ(counts.Exact, 1);
  EXPECT_EQ(counts.Failed, 1);
  EXPECT_EQ(counts.Differs, 1);
  const std::string index = IndexPage(counts, rows);
  EXPECT_EQ(index.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
  EXPECT_EQ(Count(index, "3 inputs: 1 exact on every terminal, 1 differing somewhere, 1 failed"),
            1);
  EXPECT_LT(index.find("id=\"input-1\""), index.find("id=\"input-2\""));
  EXPECT_LT(index.find("id=\"input-2\""), index.find("id=\"input-3\""));
  EXPECT_EQ(Count(index, "<tr id=\"input-2\" class=\"failed\">"), 1);
  EXPECT_EQ(Count(index, "not a screen image (10 bytes, a screen has 4000)"), 1);
  EXPECT_EQ(Count(index, "href=\"2.html\""), 0);  // a failed input has no page
  EXPECT_EQ(Count(index, "href=\"3.html\""), 2);  // its picture and its name
  EXPECT_EQ(Count(index, "<tr id=\"input-3\" class=\"differs\">"), 1);
  EXPECT_EQ(Count(index, "<script"), 0);
  EXPECT_EQ(index.substr(index.size() - 16), "</body>\n</html>\n");
}

}  // namespace
