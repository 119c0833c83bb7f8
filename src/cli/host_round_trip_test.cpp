// The round trip of every format: what each writer makes of a picture, read
// by its host and shown by the terminal models, gives the picture's active
// rows back, for random and crafted pictures and every framing the format has.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "common/host_format.hpp"
#include "common/picture.hpp"
#include "encoder/core/code_writers.hpp"
#include "encoder/core/host_codes.hpp"
#include "terminal_model/screen_verify.hpp"

namespace {

// The bytes the DOS console acts on rather than draws (bell, backspace, tab,
// line feed, carriage return, end of text, escape): the .COL and every host
// format send picture characters as they are, and these cannot come back.
bool ActedOn(std::uint8_t ch) {
  return ch == 0x07 || ch == 0x08 || ch == 0x09 || ch == 0x0A || ch == 0x0D || ch == 0x1A ||
         ch == 0x1B;
}
// The xterm family and BBS terminals draw no control byte at all.
bool Control(std::uint8_t ch) {
  return ch < 0x20 || ch == 0x7F;
}

struct Framing {
  const char* Name;
  bool Clear, Home, Menu;
  std::optional<std::int16_t> Up;
};
const Framing kFramings[] = {
    {"unpositioned", false, false, false, {}}, {"--clear", true, false, false, {}},
    {"--clear --up 3", true, false, false, 3}, {"--home", false, true, false, {}},
    {"--home --menu", false, true, true, {}},
};

bool Framed(HostFormat format, const Framing& framing) {
  return FactsOf(format).Positions || !(framing.Home || framing.Up);
}

std::string Encode(HostFormat format, const Picture& picture, int rows, const Framing& framing,
                   bool portable = false) {
  ColourAnswers answers;
  answers.ActiveLines = static_cast<std::int16_t>(rows);
  answers.ClearFirst = framing.Clear;
  answers.HomeFirst = framing.Home;
  answers.Portable = portable;
  ColourTail tail;
  tail.Menu = framing.Menu;
  tail.LinesUp = framing.Up;
  return HostFileBytes(format, picture, answers, tail);
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

ScreenImage ScreenOf(const Picture& picture) {
  ScreenImage image{};
  std::copy_n(picture.Cells.begin(), kImageBytes, image.begin());
  return image;
}

// Characters drawn from `pool`, attributes from all 256.
Picture Random(std::mt19937& random, const std::vector<std::uint8_t>& pool) {
  Picture picture = BlankPicture(kScreenRows);
  for (std::size_t i = 0; i < picture.Cells.size(); i += 2) {
    // Runs of one cell, so that Avatar's repeat is walked as well.
    if (i > 0 && random() % 4 == 0) {
      picture.Cells[i] = picture.Cells[i - 2];
      picture.Cells[i + 1] = picture.Cells[i - 1];
      continue;
    }
    picture.Cells[i] = pool[random() % pool.size()];
    picture.Cells[i + 1] = static_cast<std::uint8_t>(random());
  }
  return picture;
}

// Each lead character and code-like text of every format, in runs and alone,
// over all 256 attributes, with rows that end in hidden blanks and rows that
// end in a showing column 80.
Picture Crafted(bool controls) {
  static const char* const kTexts[] = {"|12",
                                       "|CL",
                                       "||07",
                                       "@X1F",
                                       "@1F@",
                                       "@CLS@",
                                       "@@X07",
                                       "@X",
                                       "|",
                                       "@",
                                       "|3",
                                       "\x01N",
                                       "\x01\x01",
                                       "\x16\x01",
                                       "\x19 \x05",
                                       "\x0C",
                                       "\x16\x08\x02\x02"};
  Picture picture = BlankPicture(kScreenRows);
  int cell = 0;
  for (int round = 0; cell < kScreenCells - 100; ++round) {
    int text = 0;
    for (const char* c : kTexts) {
      // One attribute for the whole text, so that no colour code parts it.
      const auto attr = static_cast<std::uint8_t>((++text * 37 + round * 11) & 0xFF);
      for (; *c != 0; ++c) {
        const auto ch = static_cast<std::uint8_t>(*c);
        if (ActedOn(ch) || (!controls && Control(ch))) continue;
        picture.Cells[static_cast<std::size_t>(cell) * 2] = ch;
        picture.Cells[static_cast<std::size_t>(cell) * 2 + 1] = attr;
        ++cell;
      }
    }
    cell += round % 5 == 0 ? 40 : 0;  // a stretch of blanks
  }
  return picture;
}

Picture AllAttributes() {
  Picture picture = BlankPicture(kScreenRows);
  // From the second cell: the .COL draws a first cell in attribute 0 in the
  // terminal's own colours (--portable sets it).
  for (int cell = 0; cell < 512; ++cell) {
    const auto at = static_cast<std::size_t>(cell + 1) * 2;
    picture.Cells[at] = static_cast<std::uint8_t>('a' + cell % 26);
    picture.Cells[at + 1] = static_cast<std::uint8_t>(cell / 2);
  }
  return picture;
}

Picture AllCharacters(bool controls) {
  Picture picture = BlankPicture(kScreenRows);
  int cell = 0;
  for (int ch = 0; ch < 256; ++ch) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (ActedOn(c) || (!controls && Control(c))) continue;
    for (int attr = 0; attr < 3; ++attr) {
      picture.Cells[static_cast<std::size_t>(cell) * 2] = c;
      picture.Cells[static_cast<std::size_t>(cell) * 2 + 1] =
          static_cast<std::uint8_t>(attr == 0   ? 0x07
                                    : attr == 1 ? 0x1F
                                                : 0xCE);
      ++cell;
    }
  }
  return picture;
}

std::vector<std::uint8_t> Pool(bool controls) {
  std::vector<std::uint8_t> pool;
  for (int ch = 0; ch < 256; ++ch) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (!ActedOn(c) && (controls || !Control(c))) pool.push_back(c);
  }
  // The lead characters often, so that they meet each other and the digits.
  for (const char c : std::string_view("|@|@0123456789ABCDEFX\x01\x0C\x16\x19")) {
    if (controls || !Control(static_cast<std::uint8_t>(c))) {
      for (int i = 0; i < 6; ++i) pool.push_back(static_cast<std::uint8_t>(c));
    }
  }
  return pool;
}

std::vector<Picture> Pictures(bool controls) {
  std::vector<Picture> pictures = {Crafted(controls), AllAttributes(), AllCharacters(controls)};
  std::mt19937 random(controls ? 1989 : 2024);
  const std::vector<std::uint8_t> pool = Pool(controls);
  for (int i = 0; i < 6; ++i) pictures.push_back(Random(random, pool));
  return pictures;
}

constexpr int kRowCounts[] = {1, 2, 7, 12, 22, 23};

// The picture as the format can show it: PCBoard writes the cells of
// attribute 00h and FFh otherwise, since it reads their codes as save and
// restore.
Picture Shown(HostFormat format, const Picture& picture) {
  Picture shown = picture;
  if (format == HostFormat::PcBoard) PcBoardWritable(shown);
  return shown;
}

TEST(HostRoundTrip, TheDosConsoleShowsEveryFormatsActiveRows) {
  const std::vector<Picture> pictures = Pictures(true);
  for (const HostFormatFacts& facts : kHostFormats) {
    for (const Framing& framing : kFramings) {
      if (!Framed(facts.Format, framing)) continue;
      for (std::size_t p = 0; p < pictures.size(); ++p) {
        for (const int rows : kRowCounts) {
          const std::string file = Encode(facts.Format, pictures[p], rows, framing);
          const ModelVerdict v =
              VerifyOn(kDosConsole, Bytes(file), ScreenOf(Shown(facts.Format, pictures[p])), rows,
                       facts.Format);
          ASSERT_TRUE(v.Exact()) << facts.Name << " " << framing.Name << " picture " << p << " "
                                 << rows << " rows: " << v.Differing << " cells, first "
                                 << v.First[0].Column + 1 << "," << v.First[0].Row + 1;
        }
      }
    }
  }
}

TEST(HostRoundTrip, HostFormatsShowAlikeOnEveryTerminal) {
  const std::vector<Picture> pictures = Pictures(false);
  for (const HostFormatFacts& facts : kHostFormats) {
    if (facts.Format == HostFormat::Ansi) continue;
    for (const Framing& framing : kFramings) {
      if (!Framed(facts.Format, framing)) continue;
      for (std::size_t p = 0; p < pictures.size(); ++p) {
        for (const int rows : kRowCounts) {
          const std::string file = Encode(facts.Format, pictures[p], rows, framing);
          const VerifyResult r =
              Verify(Bytes(file), ScreenOf(Shown(facts.Format, pictures[p])), rows, facts.Format);
          ASSERT_TRUE(r.Dos.Exact() && r.Bbs.Exact() && r.Xterm.Exact() && r.XtermJs.Exact())
              << facts.Name << " " << framing.Name << " picture " << p << " " << rows
              << " rows: " << VerifyMessage("X", r);
        }
      }
    }
  }
}

TEST(HostRoundTrip, PortableColourFilesShowAlikeOnEveryTerminal) {
  const std::vector<Picture> pictures = Pictures(false);
  for (const Framing& framing : kFramings) {
    for (std::size_t p = 0; p < pictures.size(); ++p) {
      for (int rows = 1; rows <= 23; ++rows) {
        const std::string file = Encode(HostFormat::Ansi, pictures[p], rows, framing, true);
        const VerifyResult r = Verify(Bytes(file), ScreenOf(pictures[p]), rows);
        ASSERT_TRUE(r.Dos.Exact() && r.Bbs.Exact() && r.Xterm.Exact() && r.XtermJs.Exact())
            << framing.Name << " picture " << p << " " << rows
            << " rows: " << VerifyMessage("X", r);
      }
    }
  }
}

TEST(HostRoundTrip, WithoutPortableTheColourFileIsTheDialogs) {
  const Picture picture = Crafted(false);
  for (const Framing& framing : kFramings) {
    ColourAnswers answers;
    answers.ActiveLines = 12;
    answers.ClearFirst = framing.Clear;
    answers.HomeFirst = framing.Home;
    ColourTail tail;
    tail.Menu = framing.Menu;
    tail.LinesUp = framing.Up;
    EXPECT_EQ(Encode(HostFormat::Ansi, picture, 12, framing),
              ColourFileBytes(ScreenBufferOf(picture), answers, tail))
        << framing.Name;
    EXPECT_NE(Encode(HostFormat::Ansi, picture, 12, framing, true),
              Encode(HostFormat::Ansi, picture, 12, framing))
        << framing.Name;
  }
}

}  // namespace
