// The substitution editor: the listing of the graphics characters that the
// image uses, each with its glyph and its current replacement, and the
// number-then-key dialog that changes the replacements.
#include "graphics/substitution_editor.hpp"

#include <cstdint>

#include "common/blanks.hpp"
#include "common/conversion_state.hpp"
#include "graphics/graphics_state.hpp"
#include "platform/pc/pc_colours.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"

namespace {

constexpr int kLastGraphicsCode = 255;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kLastReplacement = 127;

constexpr int kHeaderRow = 2;
constexpr int kFirstEntryRow = 3;
constexpr int kFirstListingX = 4;
constexpr int kListingPitch = 11;  // an entry is 9 wide, then a gap of 2
constexpr int kNewFieldOffset = 6;

// How the entries of a listing column stand.
struct ListingLayout {
  int EntriesPerColumn;
  int RowStep;
};

// Every other row from 3 to 19: 7 columns hold 63 entries, but a full
// seventh column would put the next column's header off the screen, so this
// layout serves up to 62 used codes.
constexpr ListingLayout kSpacedLayout{9, 2};
constexpr int kSpacedLimit = 62;
// Every row from 3 to 21, just above the prompts: 7 columns hold 133
// entries, more than the 128 graphics codes, so the header of a next column
// never leaves the screen either.
constexpr ListingLayout kDenseLayout{19, 1};

constexpr std::string_view kNumberPrompt = "Enter Number of IBM Character to Change (0 to Exit)...";
constexpr std::string_view kKeyPrompt = "Press the Replacement Char Key ... ";

// Where a listed code's "New" field stands; column 0 for a code not listed.
struct ScreenPos {
  std::int16_t Column = 0;
  std::int16_t Row = 0;
};

void WriteColumnHeader(int x) {
  MoveCursor(x + 1, kHeaderRow);
  ConsoleOut("Now");
  SetForeground(kWhite);
  ConsoleOut("  New");
  SetForeground(kYellow);
}

int CountUsedCodes() {
  int count = 0;
  for (bool used : Graphics.CharUsed.Entries) count += used ? 1 : 0;
  return count;
}

// Lists every used code with its glyph and a blank replacement, and records
// where each one's "New" field stands.
void WriteListing(GraphicsTable<ScreenPos>& newPos) {
  const ListingLayout layout = CountUsedCodes() > kSpacedLimit ? kDenseLayout : kSpacedLayout;
  WriteColumnHeader(kFirstListingX);
  int x = kFirstListingX;
  int row = kFirstEntryRow;
  int count = 0;
  for (int code = kFirstGraphicsCode; code <= kLastGraphicsCode; ++code) {
    if (!Graphics.CharUsed[code]) continue;
    MoveCursor(x, row);
    newPos[code] = {static_cast<std::int16_t>(CursorColumn() + kNewFieldOffset),
                    static_cast<std::int16_t>(CursorRow())};
    ConsoleOutNumber(code, 3);
    ConsoleOut(' ');
    ConsoleOut(static_cast<char>(code));
    SetForeground(kWhite);
    ConsoleOut(" sp.");
    SetForeground(kYellow);
    ++count;
    row += layout.RowStep;
    if (count == layout.EntriesPerColumn) {
      row = kFirstEntryRow;
      x += kListingPitch;
      count = 0;
      WriteColumnHeader(x);
    }
  }
}

// Waits for a key with a code from 1 to 127; a key without a character gives
// 0 first, which is passed over, and then its scan code.
std::uint8_t ReadReplacementKey() {
  for (;;) {
    std::uint8_t key = WaitKey();
    if (key >= 1 && key <= kLastReplacement) return key;
  }
}

void ShowReplacement(const ScreenPos& at, std::uint8_t key) {
  // A code outside the listing has no field to show its choice in.
  if (at.Column == 0) return;
  MoveCursor(at.Column, at.Row);
  SetForeground(kWhite);
  if (key == ' ') {
    ConsoleOut("sp.");
  } else {
    ConsoleOut(static_cast<char>(key));
    ConsoleOut("  ");
  }
  SetForeground(kYellow);
}

}  // namespace

void EditSubstitutions() {
  MoveCursor(18, 1);
  ConsoleOut("IBM Graphics Characters in ");
  ConsoleOut(Dialog.InName.View());
  for (std::uint8_t& entry : Graphics.Substitution.Entries) entry = ' ';

  GraphicsTable<ScreenPos> newPos;
  WriteListing(newPos);

  for (;;) {
    MoveCursor(5, 22);
    ClearToLineEnd();
    ConsoleOut(kNumberPrompt);
    int code = StdInReadInt();
    if (code == 0) return;
    if (code < kFirstGraphicsCode || code > kLastGraphicsCode) continue;
    MoveCursor(5, 23);
    ConsoleOut(kKeyPrompt);
    std::uint8_t key = ReadReplacementKey();
    MoveCursor(5, 23);
    ConsoleOut(Blanks(kKeyPrompt.size()));
    if (key == kEnter) continue;
    Graphics.Substitution[code] = key;
    ShowReplacement(newPos[code], key);
  }
}
