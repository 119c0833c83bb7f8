// A table indexed by the IBM graphics codes 128 to 255: which the image uses,
// and what each is replaced by in a black & white file.
#pragma once

#include <array>
#include <cstddef>

inline constexpr int kFirstGraphicsCode = 128;

template <typename T>
struct GraphicsTable {
  std::array<T, 128> Entries{};
  T& operator[](int code) { return Entries[static_cast<std::size_t>(code - kFirstGraphicsCode)]; }
  const T& operator[](int code) const {
    return Entries[static_cast<std::size_t>(code - kFirstGraphicsCode)];
  }
};
