// The key decoder against the terminals' own descriptions: every key string
// that the terminfo entries of xterm, tmux, screen, the Linux console, rxvt,
// PuTTY, Konsole, GNOME Terminal and the VT220 list for a key is decoded as
// that key with the PC's code for it, and as nothing else.
#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/pc/key_decoder.hpp"
#include "platform/pc/key_decoder_test_util.hpp"

namespace {

using key_test::Decode;
using key_test::Show;

// The PC codes of the named keys and the modifiers the PC tells apart.
enum class Mod { kNone, kShift, kCtrl, kAlt };
struct PcKey {
  std::uint8_t Plain, Shift, Ctrl, Alt;
  std::uint8_t With(Mod mod) const {
    switch (mod) {
      case Mod::kShift:
        return Shift;
      case Mod::kCtrl:
        return Ctrl;
      case Mod::kAlt:
        return Alt;
      case Mod::kNone:
        break;
    }
    return Plain;
  }
};
constexpr PcKey kUp{0x48, 0x48, 0x8D, 0x98}, kDown{0x50, 0x50, 0x91, 0xA0},
    kLeft{0x4B, 0x4B, 0x73, 0x9B}, kRight{0x4D, 0x4D, 0x74, 0x9D}, kHome{0x47, 0x47, 0x77, 0x97},
    kEnd{0x4F, 0x4F, 0x75, 0x9F}, kPgUp{0x49, 0x49, 0x84, 0x99}, kPgDn{0x51, 0x51, 0x76, 0xA1},
    kIns{0x52, 0x52, 0x92, 0xA2}, kDel{0x53, 0x53, 0x93, 0xA3};

std::uint8_t FunctionKey(int n, Mod mod) {
  if (n == 11) return PcKey{0x85, 0x87, 0x89, 0x8B}.With(mod);
  if (n == 12) return PcKey{0x86, 0x88, 0x8A, 0x8C}.With(mod);
  auto base = static_cast<std::uint8_t>(n - 1);
  return PcKey{static_cast<std::uint8_t>(0x3B + base), static_cast<std::uint8_t>(0x54 + base),
               static_cast<std::uint8_t>(0x5E + base), static_cast<std::uint8_t>(0x68 + base)}
      .With(mod);
}

// What the description's kfN means. xterm and its kin number F13-F24 as
// Shift-F1-F12, then Ctrl, Ctrl-Shift, Alt and Alt-Shift, twelve each.
// The VT220 family (the Linux console, rxvt, PuTTY) counts on from F10:
// F13-F20 are Shift-F3-F10, and rxvt adds Shift-F11/F12 and the Ctrl ones.
std::optional<std::uint8_t> FunctionKeyOf(int n, bool xtermStyle) {
  if (n <= 12) return FunctionKey(n, Mod::kNone);
  if (xtermStyle) {
    constexpr Mod kGroups[] = {Mod::kNone, Mod::kShift, Mod::kCtrl,
                               Mod::kCtrl, Mod::kAlt,   Mod::kAlt};
    return FunctionKey((n - 1) % 12 + 1, kGroups[(n - 1) / 12]);
  }
  if (n <= 22) return FunctionKey(n - 10, Mod::kShift);
  if (n <= 34) return FunctionKey(n - 22, Mod::kCtrl);
  if (n <= 44) return FunctionKey(n - 32, Mod::kCtrl);
  return std::nullopt;
}

struct Capability {
  std::string Name;
  KeyEvent Key;
};

std::vector<Capability> Capabilities(bool xtermStyle) {
  std::vector<Capability> caps = {
      {"kcuu1", {kUp.Plain, true}},   {"kcud1", {kDown.Plain, true}},
      {"kcub1", {kLeft.Plain, true}}, {"kcuf1", {kRight.Plain, true}},
      {"khome", {kHome.Plain, true}}, {"kend", {kEnd.Plain, true}},
      {"kpp", {kPgUp.Plain, true}},   {"knp", {kPgDn.Plain, true}},
      {"kich1", {kIns.Plain, true}},  {"kdch1", {kDel.Plain, true}},
      {"kfnd", {kHome.Plain, true}},  {"kslt", {kEnd.Plain, true}},
      {"kcbt", {0x0F, true}},         {"kbs", {8, false}},
      {"kent", {13, false}},          {"kb2", {0x4C, true}},
      {"kbeg", {0x4C, true}},         {"kp5", {0x4C, true}},
      {"kind", {kDown.Plain, true}},  {"kri", {kUp.Plain, true}},
  };
  for (int n = 1; n <= 63; ++n) {
    if (auto code = FunctionKeyOf(n, xtermStyle)) {
      caps.push_back({"kf" + std::to_string(n), {*code, true}});
    }
  }
  // xterm's extended names: no digit Shift, 3 Alt, 4 Alt-Shift, 5 Ctrl, 6 Ctrl-Shift, 7 Ctrl-Alt.
  struct Named {
    const char* Name;
    PcKey Key;
  } constexpr kNamed[] = {{"kUP", kUp},    {"kDN", kDown}, {"kLFT", kLeft}, {"kRIT", kRight},
                          {"kHOM", kHome}, {"kEND", kEnd}, {"kPRV", kPgUp}, {"kNXT", kPgDn},
                          {"kIC", kIns},   {"kDC", kDel}};
  struct Suffix {
    const char* Text;
    Mod With;
  } constexpr kSuffixes[] = {{"", Mod::kShift}, {"3", Mod::kAlt},  {"4", Mod::kAlt},
                             {"5", Mod::kCtrl}, {"6", Mod::kCtrl}, {"7", Mod::kAlt}};
  for (const Named& named : kNamed) {
    for (const Suffix& suffix : kSuffixes) {
      caps.push_back({std::string(named.Name) + suffix.Text, {named.Key.With(suffix.With), true}});
    }
  }
  return caps;
}

std::string Escaped(std::string_view bytes) {
  std::string text;
  for (char ch : bytes) {
    if (ch == '\x1b') {
      text += "\\E";
    } else if (static_cast<unsigned char>(ch) < 32) {
      text += '^';
      text += static_cast<char>(ch + 64);
    } else {
      text += ch;
    }
  }
  return text;
}

TEST(KeyDecoderTerminfo, EveryKeyOfEveryTerminalDescription) {
  int devNull = open("/dev/null", O_RDWR);
  int checked = 0;
  for (const char* terminal :
       {"xterm", "xterm-256color", "tmux-256color", "screen", "screen-256color", "linux", "rxvt",
        "rxvt-unicode", "putty", "konsole", "gnome-256color", "vt220"}) {
    int error = 0;
    // xterm, screen and linux come with every ncurses; the others with ncurses-term.
    if (setupterm(terminal, devNull, &error) != OK) {
      ADD_FAILURE() << "no terminal description for " << terminal;
      continue;
    }
    char* kf13 = tigetstr("kf13");
    bool xtermStyle = kf13 != nullptr && kf13 != reinterpret_cast<char*>(-1) &&
                      std::string_view(kf13) != "\x1b[25~";
    for (const Capability& cap : Capabilities(xtermStyle)) {
      char* value = tigetstr(cap.Name.c_str());
      if (value == nullptr || value == reinterpret_cast<char*>(-1)) continue;
      std::string_view bytes(value);
      // Keypad keys in application mode are the digits they carry, as with
      // Num Lock on a PC.
      if (bytes.size() == 3 && bytes.substr(0, 2) == "\x1bO" && bytes[2] >= 'p' && bytes[2] <= 'y')
        continue;
      // rxvt lists ESC O A-D, xterm's and screen's cursor keys in application
      // mode, as Ctrl-Shift with them: the plain keys are the ones to get.
      bool ctrlShiftCursor =
          cap.Name == "kUP6" || cap.Name == "kDN6" || cap.Name == "kLFT6" || cap.Name == "kRIT6";
      if (ctrlShiftCursor && bytes.size() == 3 && bytes.substr(0, 2) == "\x1bO") continue;
      EXPECT_EQ(Show(Decode(bytes)), Show({cap.Key}))
          << terminal << " " << cap.Name << "=" << Escaped(bytes);
      ++checked;
    }
    del_curterm(cur_term);
  }
  close(devNull);
  EXPECT_GT(checked, 500);
}

}  // namespace
