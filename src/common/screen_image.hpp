// The screen image: 80 x 25 cells, character byte then attribute byte,
// the layout of the PC's text video page.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/video_memory.hpp"  // CellOffset: an image has a text page's layout

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCells = kScreenColumns * kScreenRows;  // 2000
inline constexpr int kImageBytes = kScreenCells * 2;               // 4000
inline constexpr int kImageBufferBytes = 4096;
inline constexpr int kRowBytes = kScreenColumns * 2;  // 160

using ScreenImage = std::array<std::uint8_t, kImageBytes>;

/// The loaded image's buffer: a ScreenImage followed by 96 bytes that stay 0.
using ImageBuffer = std::array<std::uint8_t, kImageBufferBytes>;
