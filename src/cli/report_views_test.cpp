// The terminals' pictures of the report against verify's own judgement:
// the cells boxed on each terminal's picture are the cells verify counts,
// where the picture stands on the screen or scrolled up into its history,
// and each terminal's words are its part of the verify line.
#include "report/report_views.hpp"

#include <gtest/gtest.h>

#include "cli/conversion.hpp"
#include "report/model_outputs.hpp"
#include "testing/test_image.hpp"

namespace {

struct Judged {
  VerifyResult Result;
  std::string Line;
  std::vector<ShownPicture> Views;
};

Judged Judge(const Picture& picture, const ConversionChoice& choice) {
  AcceptedImage input;
  input.Ok = true;
  input.Art = picture;
  input.Image = ScreenBufferOf(picture);
  const int lines = ImageActiveLines(input, choice);
  const std::string colour = ConvertImage(input, choice, "20260101");
  Judged judged;
  judged.Line = VerifyPictureFile("X.COL", colour, picture, lines, HostFormat::Ansi, kScreenRows,
                                  &judged.Result)
                    .Line;
  judged.Views =
      ShownPictures(judged.Result, judged.Line.substr(7), colour, picture, lines, HostFormat::Ansi);
  return judged;
}

Picture Tall(int rows) {
  Picture picture = BlankPicture(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kScreenColumns; c += 3) {
      picture.Cells[Picture::Offset(r, c)] = static_cast<std::uint8_t>('a' + r % 26);
      picture.Cells[Picture::Offset(r, c) + 1] = static_cast<std::uint8_t>(0x10 + r % 7);
    }
  return picture;
}

TEST(ShownPictures, TheBoxedCellsAreTheCellsVerifyCounts) {
  ConversionChoice clear;
  clear.ClearFirst = true;
  ConversionChoice unpositioned;
  unpositioned.Lines = 23;
  Picture nul = PictureOf(TestImage()
                              .Put(TestImage::Cell(11, 3), 0, 0x1E)
                              .Put(TestImage::Cell(10, 3), 'x', 0x1E)
                              .Bytes);
  Picture tallNul = Tall(40);
  tallNul.Cells[Picture::Offset(33, 5)] = 0x00;
  const struct {
    const char* Name;
    Picture Art;
    ConversionChoice Choice;
  } cases[] = {
      {"25 rows from a clear screen scroll", PictureOf(RowImage().Bytes), clear},
      {"a NUL the terminals do not draw", nul, clear},
      {"the unpositioned form, the wrap at column 80", PictureOf(RowImage().Bytes), unpositioned},
      {"a tall picture", tallNul, clear},
  };
  int differing = 0;
  for (const auto& c : cases) {
    const Judged judged = Judge(c.Art, c.Choice);
    const std::vector<const ModelVerdict*> verdicts = ModelVerdicts(judged.Result);
    ASSERT_EQ(judged.Views.size(), verdicts.size()) << c.Name;
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
      const ShownPicture& shown = judged.Views[i];
      EXPECT_EQ(shown.View.Name, verdicts[i]->Terminal->Name);
      EXPECT_EQ(shown.View.Exact, verdicts[i]->Exact()) << c.Name << ": " << shown.View.Name;
      int boxed = 0;
      for (const CellRun& run : shown.View.Differing) {
        boxed += run.Count;
        EXPECT_TRUE(run.Row >= 0 && run.Row < shown.Shown.Rows && run.Column >= 0 &&
                    run.Column + run.Count <= kScreenColumns);
      }
      EXPECT_EQ(boxed, verdicts[i]->Differing) << c.Name << ": " << shown.View.Name;
      if (shown.View.Exact) {
        EXPECT_EQ(shown.View.Verdict, "exact");
        continue;
      }
      ++differing;
      EXPECT_EQ(shown.View.Rows, shown.Shown.Rows);
      const std::string words = std::string(shown.View.Name) + ": " + shown.View.Verdict;
      EXPECT_NE(judged.Line.find(words), std::string::npos) << judged.Line << "\n" << words;
      EXPECT_EQ(shown.View.Verdict.rfind(std::to_string(verdicts[i]->Differing) + " cell", 0), 0u)
          << shown.View.Verdict;
    }
  }
  EXPECT_GE(differing, 6);  // the cases do differ: the comparison is not left empty
}

TEST(ShownPictures, AScrolledScreenShowsTheRowsThatWentUp) {
  ConversionChoice clear;
  clear.ClearFirst = true;
  const Picture rows = PictureOf(RowImage().Bytes);
  const Judged judged = Judge(rows, clear);
  const ShownPicture& dos = judged.Views[0];
  ASSERT_FALSE(dos.View.Exact) << judged.Line;
  // The rows that scrolled off stand above the screen: the picture's first
  // rows are there, in the history, and the screen's top row, where verify
  // looks for the picture's first, is the first boxed.
  const int scrolled = dos.Shown.Rows - kScreenRows;
  ASSERT_GT(scrolled, 0);
  for (int r = 0; r < kScreenRows; ++r) EXPECT_EQ(dos.Shown.Char(r, 0), 'A' + r) << "row " << r;
  EXPECT_EQ(dos.View.Differing.front().Row, scrolled);
  EXPECT_EQ(dos.View.Differing.front().Count, kScreenColumns);
}

}  // namespace

namespace {

// The terminal's picture again, from the slices of the two pictures.
Picture Recomposed(const ComposedPicture& composed, const Picture& own, int rows) {
  Picture out = BlankPicture(rows);
  for (const ComposedSlice& slice : composed.Slices) {
    const Picture& from = slice.Own ? own : composed.Drawn;
    std::copy_n(from.Cells.begin() + static_cast<std::ptrdiff_t>(Picture::Offset(slice.From, 0)),
                slice.Rows * kRowBytes,
                out.Cells.begin() + static_cast<std::ptrdiff_t>(Picture::Offset(slice.Top, 0)));
  }
  return out;
}

TEST(Compose, TheSlicesMakeTheTerminalsPictureDrawingOnlyTheRowsNotInTheOwn) {
  ConversionChoice clear;
  clear.ClearFirst = true;
  ConversionChoice unpositioned;
  unpositioned.Lines = 23;
  Picture tallNul = Tall(40);
  tallNul.Cells[Picture::Offset(33, 5)] = 0x00;
  const Picture rows = PictureOf(RowImage().Bytes);
  const struct {
    const char* Name;
    Picture Art;
    ConversionChoice Choice;
    int MostDrawn;  // rows drawn apart, at most
  } cases[] = {
      {"scrolled: the own rows moved up, the rows that came in drawn", rows, clear, 3},
      {"one row differs", tallNul, clear, 1},
      {"every row shifted by the wrap", rows, unpositioned, 26},
  };
  for (const auto& c : cases) {
    for (const ShownPicture& shown : Judge(c.Art, c.Choice).Views) {
      if (shown.View.Exact) continue;
      const ComposedPicture composed = Compose(shown.Shown, c.Art);
      EXPECT_EQ(Recomposed(composed, c.Art, shown.Shown.Rows).Cells, shown.Shown.Cells) << c.Name;
      // xterm.js brings an unpositioned file's saved rows back higher, so its
      // rows overwrite one another: few of them are rows of the picture.
      if (shown.View.Name != kXtermJs.Name) {
        EXPECT_LE(composed.Drawn.Rows, c.MostDrawn) << c.Name << ": " << shown.View.Name;
      }
      EXPECT_EQ(composed.Drawn.Cells.size(),
                static_cast<std::size_t>(composed.Drawn.Rows * kRowBytes));
    }
  }
}

}  // namespace
