// The colour-code families a bulletin-board host shows its callers: ANSI
// escapes (the .COL) and the hosts' own codes, with the facts the writers,
// the decoders and the command line share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class HostFormat : unsigned char { Ansi, Pipe, PcBoard, Wildcat, Avatar, CtrlA };

struct HostFormatFacts {
  HostFormat Format;
  std::string_view Name;       // as --format takes it
  std::string_view Extension;  // of the output file, with its dot
  bool Positions;              // the codes can move the cursor (--home, --menu, --up)
};

inline constexpr std::array<HostFormatFacts, 6> kHostFormats = {{
    {HostFormat::Ansi, "ansi", ".COL", true},
    {HostFormat::Pipe, "pipe", ".PIP", false},
    {HostFormat::PcBoard, "pcboard", ".PCB", false},
    {HostFormat::Wildcat, "wildcat", ".BBS", false},
    {HostFormat::Avatar, "avatar", ".AVT", true},
    {HostFormat::CtrlA, "ctrl-a", ".ASC", false},
}};

/// The attributes whose "@X" codes PCBoard reads as save and restore colour
/// (its writer never writes them, its reader reads them so).
inline constexpr std::uint8_t kPcBoardSave = 0x00;
inline constexpr std::uint8_t kPcBoardRestore = 0xFF;

/// Ctrl-A's colour letters, by ANSI colour number (the writer's and the reader's).
inline constexpr std::string_view kCtrlAColourLetters = "KRGYBMCW";

constexpr const HostFormatFacts& FactsOf(HostFormat format) {
  return kHostFormats[static_cast<std::size_t>(format)];
}

constexpr std::optional<HostFormat> HostFormatNamed(std::string_view name) {
  for (const HostFormatFacts& facts : kHostFormats) {
    if (facts.Name == name) return facts.Format;
  }
  return std::nullopt;
}

static_assert(FactsOf(HostFormat::CtrlA).Name == "ctrl-a" &&
              HostFormatNamed("avatar") == HostFormat::Avatar);
