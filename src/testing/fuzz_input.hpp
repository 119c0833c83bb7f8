// Splits a fuzzer's bytes into the pieces a conversion needs: the screen
// image, an active-lines count, a few flags, a key script and standard input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "platform/pc/terminal_headless.hpp"

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::int16_t Int16() {
    auto low = Byte();
    return static_cast<std::int16_t>(low | (Byte() << 8));
  }
  /// Fills the image's 4000 bytes (zeros once the input runs out).
  void Image(std::uint8_t* image) {
    constexpr std::size_t kBytes = 4000;
    const std::size_t take = size_ - at_ < kBytes ? size_ - at_ : kBytes;
    std::copy_n(data_ + at_, take, image);
    std::fill(image + take, image + kBytes, std::uint8_t{0});
    at_ += take;
  }
  /// Queues up to count keys; a 0 byte is a key without a character whose scan code follows.
  void Keys(HeadlessPlatform& pc, int count) {
    for (int i = 0; i < count && at_ < size_; ++i) {
      std::uint8_t key = Byte();
      if (key == 0) {
        pc.PressExtended(Byte());
      } else {
        pc.PressKey(key);
      }
    }
  }
  /// What is left, as redirected standard input.
  std::string_view Rest() const {
    return {reinterpret_cast<const char*>(data_ + at_), size_ - at_};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

/// A scratch output file of this fuzzing process, with the extension;
/// removed when the process exits.
inline const std::string& ScratchFileFor(std::string_view extension) {
  static const std::string path = [&] {
    std::random_device random;
    return (std::filesystem::temp_directory_path() /
            ("veltrane-fuzz-" + std::to_string(random()) + "." + std::string(extension)))
        .string();
  }();
  static const bool removedAtExit = [] {
    return std::atexit([] { std::remove(path.c_str()); }) == 0;
  }();
  static_cast<void>(removedAtExit);
  return path;
}
