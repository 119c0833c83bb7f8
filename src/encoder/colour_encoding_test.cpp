// The encoder's core on its own: the same lines as the dialog's stage without
// any panel, the observer's hooks in walk order, and the whole file's tails.
#include "encoder/core/colour_encoding.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/conversion_state.hpp"
#include "encoder/core/colour_file.hpp"
#include "encoder/encoder_fixture.hpp"
#include "encoder/encoder_test_util.hpp"
#include "encoder/screen_encoder.hpp"

namespace {

using encoder_test::CapturedLines;
using encoder_test::CaptureOutput;
using encoder_test::Esc;
using encoder_test::Image;

std::vector<Image> Images() {
  std::vector<Image> images;
  images.emplace_back(' ', 0x07);
  images.emplace_back('x', 0x00);
  Image alternating;
  for (int cell = 0; cell < 2000; ++cell)
    alternating.Put(cell, static_cast<std::uint8_t>(cell % 256), cell % 2 ? 0x4E : 0x1F);
  images.push_back(alternating);
  std::mt19937 random(7);
  for (unsigned n : {0u, 1u, 2u, 3u, 4u, 5u, 30u}) {
    Image image;
    // Runs of one colour of random length, so lines end mid-row and at row
    // ends, and stretches of one colour end at every cell of a row.
    std::uint8_t attr = 0;
    for (int cell = 0; cell < 2000; ++cell) {
      if (random() % (n + 2u) == 0) attr = static_cast<std::uint8_t>(random());
      image.Put(cell, static_cast<std::uint8_t>(random()), attr);
    }
    images.push_back(image);
  }
  return images;
}

// The counters and the last escape a walk leaves, against another's.
void ExpectWalkEndsAlike(const EncoderState& got, const EncoderState& want) {
  EXPECT_EQ(got.RowNo, want.RowNo);
  EXPECT_EQ(got.FileLines, want.FileLines);
  EXPECT_EQ(got.CellIndex, want.CellIndex);
  EXPECT_EQ(got.EscapeCount, want.EscapeCount);
  EXPECT_EQ(got.CurrentSgr.View(), want.CurrentSgr.View());
}

TEST(EncodeColour, WritesTheDialogsLinesWithoutAnyPanel) {
  EncoderFixture h;
  for (const Image& image : Images()) {
    for (int rows : {-3, 0, 1, 12, 23, 24, 25, 31}) {
      for (int form = 0; form < 3; ++form) {
        image.Load();
        Dialog.ActiveLines = static_cast<std::int16_t>(rows);
        Dialog.ClearFirst = form == 1;
        Dialog.HomeFirst = form == 2;
        CaptureOutput();
        EncodeScreen();
        const std::vector<std::string> dialog = CapturedLines();
        const EncoderState after = Encoder;

        EncoderState state;
        std::vector<std::string> core;
        state.Sink = [&core](std::string_view line, std::string_view) { core.emplace_back(line); };
        EncodeColour(image.Bytes, {Dialog.ActiveLines, Dialog.ClearFirst, Dialog.HomeFirst}, state);
        ASSERT_EQ(core, dialog) << "rows " << rows << " form " << form;
        ExpectWalkEndsAlike(state, after);
      }
    }
  }
}

TEST(EncodeColour, PortableFormIsTheSameWatchedOrNot) {
  for (const Image& image : Images()) {
    for (int rows : {-3, 0, 1, 12, 23, 24, 25, 31}) {
      for (int form = 0; form < 3; ++form) {
        const ColourAnswers answers{static_cast<std::int16_t>(rows), form == 1, form == 2, true};
        std::vector<std::string> watched, unwatched;
        EncoderState a, b;
        a.Sink = [&watched](std::string_view line, std::string_view) {
          watched.emplace_back(line);
        };
        b.Sink = [&unwatched](std::string_view line, std::string_view) {
          unwatched.emplace_back(line);
        };
        encoder_test::SilentObserver silent;
        EncodeColour(image.Bytes, answers, a, &silent);
        EncodeColour(image.Bytes, answers, b);
        ASSERT_EQ(unwatched, watched) << "rows " << rows << " form " << form;
        ExpectWalkEndsAlike(b, a);
      }
    }
  }
}

// Writes down every hook as a short word, in order.
class Recorder final : public EncoderObserver {
 public:
  std::vector<std::string> Events;
  void EscapeBuilt(std::string_view sgr, int count) override {
    Events.push_back("sgr " + std::string(sgr.substr(1)) + " " + std::to_string(count));
  }
  void ByteDone(int index) override {
    // Only the first, the last and the final report, to keep the record short.
    if (index == 0 || index >= 159) Events.push_back("byte " + std::to_string(index));
  }
  void RowDone(int row) override { Events.push_back("row " + std::to_string(row)); }
  void LineEnded(int length, int number) override {
    Events.push_back("line " + std::to_string(length) + " " + std::to_string(number));
  }
};

TEST(EncodeColour, ObserverSeesTheWalkInOrder) {
  // One row of blanks in light grey, from a cleared screen: one escape before
  // the first character, the row completed at byte 158, the line of 100
  // characters ended after byte 159, and the final index.
  Recorder recorder;
  EncoderState state;
  state.Sink = [](std::string_view, std::string_view) {};
  EncodeColour(Image(' ', 0x07).Bytes, {1, true, false}, state, &recorder);
  const std::vector<std::string> expected = {
      "sgr [0;40;37m 1", "byte 0", "row 1", "byte 159", "line 100 1", "byte 160",
  };
  EXPECT_EQ(recorder.Events, expected);
}

TEST(ColourFileBytes, EndsWithTheResetAndTheTailTheAnswersChoose) {
  const ImageBuffer blank = Image(' ', 0x07).Bytes;
  const std::string reset = Esc("[0m");
  struct Case {
    const char* Name;
    ColourAnswers Answers;
    ColourTail Tail;
    std::string Ending;
  } cases[] = {
      {"unpositioned: the reset alone, whatever the tail", {5, false, false}, {true, 3}, reset},
      {"home without menu", {5, false, true}, {false, {}}, reset},
      {"menu from row 6: rows 7-21 blanked",
       {5, false, true},
       {true, {}},
       reset + Esc("[6;1f") + Esc("[K") +
           [] {
             std::string pairs;
             for (int row = 7; row <= 21; ++row) pairs += Esc("[B") + Esc("[K");
             return pairs;
           }() +
           Esc("[6;1f")},
      {"menu from row 21: no pair",
       {20, false, true},
       {true, {}},
       reset + Esc("[21;1f") + Esc("[K") + Esc("[21;1f")},
      {"menu below row 21 keeps the row",
       {25, false, true},
       {true, {}},
       reset + Esc("[26;1f") + Esc("[K") + Esc("[26;1f")},
      {"clear without lines up", {5, true, false}, {false, {}}, reset},
      {"clear, one line up", {5, true, false}, {false, 1}, reset + Esc("[1A")},
      {"lines up cut to two characters", {5, true, false}, {false, 123}, reset + Esc("[12A")},
      {"a negative count keeps its sign", {5, true, false}, {false, -3}, reset + Esc("[-3A")},
      {"clear ignores the menu", {5, true, false}, {true, {}}, reset},
  };
  for (const Case& c : cases) {
    EncoderState state;
    std::string lines;
    state.Sink = [&lines](std::string_view line, std::string_view) {
      lines += line;
      lines += "\r\n";
    };
    EncodeColour(blank, c.Answers, state);
    EXPECT_EQ(ColourFileBytes(blank, c.Answers, c.Tail), lines + c.Ending) << c.Name;
  }
}

}  // namespace
