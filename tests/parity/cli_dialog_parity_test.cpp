// The command line writes, for every image and every set of answers, the
// bytes the dialog writes: the dialog runs whole on the headless platform
// with the answers typed, the command line's options are parsed as given.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/conversion.hpp"
#include "cli/options.hpp"
#include "dialog/harness/harness.hpp"
#include "testing/test_image.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct NamedImage {
  std::string Name;
  Bytes Image;
};

std::vector<NamedImage> Images() {
  std::vector<NamedImage> images;
  std::mt19937 random(20261222);
  for (int n = 0; n < 3; ++n) {
    Bytes image(4000);
    for (std::uint8_t& byte : image) byte = static_cast<std::uint8_t>(random());
    images.push_back({"random bytes " + std::to_string(n), image});
  }
  // Runs of one attribute of random lengths: lines end by length at every
  // kind of place, mid-row and at a row end.
  for (int n = 0; n < 3; ++n) {
    Bytes image(4000);
    std::uint8_t attr = 7;
    for (std::size_t at = 0; at < image.size(); at += 2) {
      if (random() % static_cast<unsigned>(2 + n * 3) == 0)
        attr = static_cast<std::uint8_t>(random());
      image[at] = static_cast<std::uint8_t>(random());
      image[at + 1] = attr;
    }
    images.push_back({"attribute runs " + std::to_string(n), image});
  }
  TestImage own, stepping, topRows;
  for (int cell = 0; cell < 2000; ++cell) {
    own.Put(cell, static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(cell));
    stepping.Put(cell, static_cast<std::uint8_t>(255 - cell % 256),
                 static_cast<std::uint8_t>(cell * 37));
    if (cell < 400) topRows.Put(cell, static_cast<std::uint8_t>('A' + cell % 26), 0x4F);
  }
  images.push_back({"every code with its own attribute", own.File()});
  images.push_back({"every code, attributes stepping by 37", stepping.File()});
  images.push_back({"blank but the top rows", topRows.File()});
  images.push_back({"one attribute", TestImage(0xB1, 0x1E).File()});
  // The dialog reads a file's first 4000 bytes; what follows, up to 4096, is no part of the image.
  Bytes longer = TestImage('x', 0x2A).File();
  for (int n = 0; n < 96; ++n) longer.push_back(static_cast<std::uint8_t>(0xC0 + n));
  images.push_back({"4096 bytes", longer});
  return images;
}

// The ascii table as the operator would type it into the dialog's editor.
std::string EditorKeys(const Substitutions& table) {
  std::string keys;
  for (int code = 128; code <= 255; ++code) {
    if (table[code] == ' ') continue;  // the editor starts from blanks
    keys += std::to_string(code) + "\r" + static_cast<char>(table[code]);
  }
  return keys + "0\r";
}

struct Row {
  std::vector<std::string> Options;
  std::string Questions;  // after the active lines: clear, home, or replace graphics
  std::string Tail;       // the colour tail's questions
};

const char kGraphicsFile[] = "# a few codes\n176 .\n219 #\n196 -\n205 61\n";

std::vector<Row> Rows() {
  const std::string fileKeys = "176\r.219\r#196\r-205\r=0\r";
  return {
      {{}, "NN", ""},
      {{"--colour"}, "NN", ""},
      {{"--clear"}, "Y", "N"},
      {{"--clear", "--up", "1"}, "Y", "Y1\r"},
      {{"--clear", "--up", "3"}, "Y", "Y3\r"},
      {{"--clear", "--up", "24"}, "Y", "Y24\r"},
      {{"--home"}, "NY", "N"},
      {{"--home", "--menu"}, "NY", "Y"},
      {{"--color", "--menu", "--home"}, "NY", "Y"},
      {{"--bw"}, "N", ""},
      {{"--bw", "--graphics", "keep"}, "N", ""},
      {{"--bw", "--graphics", "blank"}, "Y0\rG", ""},
      {{"--bw", "--graphics", "ascii"}, "Y" + EditorKeys(AsciiSubstitutions()) + "G", ""},
      {{"--bw", "--graphics", "GFX.TXT"}, "Y" + fileKeys + "G", ""},
      {{"--bw", "--graphics", "keep"}, "Y176\r.0\rU", ""},  // U: the full set after all
  };
}

// The dialog's output for an image and the typed answers.
Bytes DialogBytes(const Bytes& image, const std::string& lines, const Row& row, bool blackWhite) {
  Harness h;
  h.WriteFile("X.BIN", image);
  h.Type(" ");
  h.TypeLine("X.BIN");
  h.Type(blackWhite ? "YB" : "YA");
  h.TypeLine(lines);
  h.Type(row.Questions);
  h.Type(row.Tail);
  h.Type("N");
  Outcome out = h.RunProgram();
  EXPECT_TRUE(out.Ended(0)) << out.Report << h.Screen();
  return h.ReadFile(blackWhite ? "X.B&W" : "X.COL");
}

Bytes CommandLineBytes(const Bytes& image, const std::string& lines, const Row& row,
                       bool& blackWhite) {
  Harness h;  // a scratch directory for the table file
  h.WriteFile("GFX.TXT", Bytes(kGraphicsFile, kGraphicsFile + sizeof kGraphicsFile - 1));
  std::vector<std::string> args = {"veltrane"};
  args.insert(args.end(), row.Options.begin(), row.Options.end());
  if (lines != "auto") args.insert(args.end(), {"--lines", lines});
  args.push_back("X.BIN");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_TRUE(parsed.Run) << parsed.Err;
  if (!parsed.Run) return {};
  EXPECT_EQ(ResolveGraphics(*parsed.Run), "");
  blackWhite = parsed.Run->Choice.BlackWhite;
  AcceptedImage input = AcceptImage(std::string(image.begin(), image.end()), image.size());
  EXPECT_TRUE(input.Ok);
  std::string bytes = ConvertImage(input, parsed.Run->Choice, "20261222");
  return Bytes(bytes.begin(), bytes.end());
}

std::string Shown(const Row& row, const std::string& lines) {
  std::string text = "veltrane";
  for (const std::string& option : row.Options) text += " " + option;
  return text + " --lines " + lines;
}

TEST(DialogParity, EveryImageAndEveryAnswerGiveTheDialogsBytes) {
  const std::vector<std::string> kLines = {"25", "1",  "12",   "24", "26",  "0",
                                           "-1", "99", "-300", "7",  "auto"};
  const std::vector<NamedImage> images = Images();
  const std::vector<Row> rows = Rows();
  int midRow = 0, rowEnd = 0, compared = 0;
  for (const NamedImage& image : images) {
    for (const Row& row : rows) {
      for (const std::string& lines : kLines) {
        bool blackWhite = false;
        Bytes mine = CommandLineBytes(image.Image, lines, row, blackWhite);
        ImageBuffer buffer{};
        std::copy_n(image.Image.begin(), kImageBytes, buffer.begin());
        const std::string typed = lines == "auto" ? std::to_string(VisibleRows(buffer)) : lines;
        Bytes theirs = DialogBytes(image.Image, typed, row, blackWhite);
        ASSERT_FALSE(theirs.empty());
        ASSERT_EQ(mine, theirs) << image.Name << ": " << Shown(row, lines);
        ++compared;
        // Which kinds of line ends the positioned form met.
        const std::string text(mine.begin(), mine.end());
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at + 2)) {
          if (row.Questions == "Y" || row.Questions == "NY") {
            (text.compare(at - 3, 3, "\x1b[s") == 0 ? midRow : rowEnd) += 1;
          }
        }
      }
    }
  }
  EXPECT_EQ(compared, static_cast<int>(images.size() * rows.size() * kLines.size()));
  EXPECT_GT(midRow, 0) << "lines ended mid-row";
  EXPECT_GT(rowEnd, 0) << "lines ended at a row end";
}

}  // namespace
