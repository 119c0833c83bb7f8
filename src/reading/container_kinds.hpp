// The containers the scene's editors save art in, besides ANSI and binary
// text: which one a file is, by its name or its SAUCE record, its name in
// words, and what a reader makes of one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/picture.hpp"

enum class Container : std::uint8_t { XBin, Artworx, IceDraw, TundraDraw, PcBoard };

/// What a reader made of a file's bytes: the picture, or why there is none.
struct ContainerReading {
  Picture Art;         // when Reason is empty
  std::string Reason;  // in words, to follow "NAME: "
};

using FileBytes = std::span<const std::uint8_t>;

/// The extension a name ends with, from its last dot, in lower case (".ans"),
/// or empty; a folder's dots do not count.
std::string NameExtension(std::string_view name);

/// The container its name says: .XB, .ADF, .IDF, .TND or .PCB, in any case.
std::optional<Container> ContainerNamed(std::string_view name);

/// The container a SAUCE record's types say: XBin (data type 6), PCBoard and
/// TundraDraw (character files of types 4 and 8).
std::optional<Container> ContainerOfRecord(std::uint8_t dataType, std::uint8_t fileType);

/// The container's name in words, for messages ("an XBin file").
std::string_view ContainerWords(Container container);
