// The terminal models run over a file: one terminal's screen, or four read
// at once as far as their grammars agree.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/host_format.hpp"
#include "terminal_model/terminal_policy.hpp"
#include "terminal_model/terminal_screen.hpp"

/// The screen a terminal of the policy shows after the bytes, starting from a
/// clear screen in light grey on black with the cursor home. A host format's
/// codes are read by its host first, which sends the terminal the rest.
TerminalScreen RunTerminal(const TerminalPolicy& policy, std::span<const std::uint8_t> bytes,
                           HostFormat format = HostFormat::Ansi, const CanvasOptions& options = {});

/// RunTerminal's screens for four policies, the bytes read once for the
/// last three when they share the escape grammar and the end-of-file rule
/// and the first has the other grammar (an ANSI file then read once for all
/// four as far as the grammars agree).
std::array<TerminalScreen, 4> RunTerminals(const std::array<const TerminalPolicy*, 4>& policies,
                                           std::span<const std::uint8_t> bytes,
                                           HostFormat format = HostFormat::Ansi,
                                           const CanvasOptions& options = {});
