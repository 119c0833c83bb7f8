// The usage scan: which codes 128-255 stand as characters in the image.
#include "graphics/graphics_scan.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/conversion_state.hpp"
#include "graphics/graphics_fixture.hpp"
#include "graphics/graphics_state.hpp"
#include "testing/test_image.hpp"

namespace {

// Runs the scan on loaded images and compares all 128 marks with the expected set, so a missing
// mark and a stray one both fail. Each case fills the screen with one cell, then writes single
// bytes over it by offset: even offsets are characters, odd ones attributes.
struct Byte {
  int Offset;
  std::uint8_t Value;
};

TEST(ScanGraphicsChars, MarksExactlyTheCodesStandingAsCharacters) {
  struct Case {
    const char* Name;
    std::uint8_t FillChar;
    std::uint8_t FillAttr;
    // Offset 3998 is the last cell's character, 3999 its attribute, and 4000 the first byte behind
    // the screen.
    std::vector<Byte> Bytes;  // written over the filled image
    std::set<int> Used;
  } kCases[] = {
      {"plain text only", 'A', 0x07, {{0, 'z'}, {3998, 127}}, {}},
      {"blink attributes are not characters", ' ', 0xFF, {{1, 200}, {3999, 128}}, {}},
      {"first and last cell", ' ', 0x07, {{0, 128}, {3998, 255}}, {128, 255}},
      {"same code in many cells", ' ', 0x07, {{10, 176}, {2000, 176}, {3000, 176}}, {176}},
      {"attribute byte equal to a used code", ' ', 0xB0, {{500, 176}}, {176}},
      {"whole screen one graphics code", 219, 0x1F, {}, {219}},
      {"bytes after the screen are not scanned", ' ', 0x07, {{4000, 200}, {4094, 201}}, {}},
  };
  for (const Case& c : kCases) {
    GraphicsFixture h;
    TestImage(c.FillChar, c.FillAttr).Load();
    // Written straight into the loaded image, since a case may change one half of a cell or a byte
    // behind the last cell.
    for (const Byte& b : c.Bytes) Dialog.Image[static_cast<std::size_t>(b.Offset)] = b.Value;
    // A previous scan's marks must not survive.
    for (bool& used : Graphics.CharUsed.Entries) used = true;
    ScanGraphicsChars();
    for (int code = 128; code <= 255; ++code) {
      EXPECT_EQ(Graphics.CharUsed[code], c.Used.count(code) == 1) << c.Name << ", code " << code;
    }
  }
}

TEST(ScanGraphicsChars, EveryCodeOnceMarksAllOfThem) {
  GraphicsFixture h;
  for (int code = 128; code <= 255; ++code) {
    // Code 128 goes to byte 0 and code 255 to byte 254, so each code has a cell of its own.
    Dialog.Image[static_cast<std::size_t>((code - 128) * 2)] = static_cast<std::uint8_t>(code);
  }
  ScanGraphicsChars();
  for (int code = 128; code <= 255; ++code) EXPECT_TRUE(Graphics.CharUsed[code]) << code;
}

}  // namespace
