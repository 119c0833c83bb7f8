// Strings with a fixed maximum length, as the program's texts are held.
// Storing a longer value keeps its first N characters; nothing is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

template <std::size_t N>
class FixedString {
  static_assert(N > 0 && N <= 255, "a fixed string holds at most 255 characters");

 public:
  constexpr FixedString() = default;
  constexpr FixedString(std::string_view text) { Assign(text); }  // NOLINT: implicit by design

  /// Replaces the content; a longer text keeps its first N characters.
  constexpr void Assign(std::string_view text) {
    length_ = 0;
    Append(text);
  }
  constexpr FixedString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  /// Appends what fits; the rest of the text is dropped.
  constexpr void Append(std::string_view text) {
    std::size_t room = N - length_;
    std::size_t take = text.size() < room ? text.size() : room;
    if (std::is_constant_evaluated()) {
      for (std::size_t i = 0; i < take; ++i) data_[length_ + i] = text[i];
    } else if (take != 0) {
      // The encoder appends an escape at every colour change: copy it in one go.
      std::memcpy(data_ + length_, text.data(), take);
    }
    length_ += take;
  }
  constexpr void Append(char c) {
    if (length_ < N) data_[length_++] = c;
  }
  template <std::size_t M>
  constexpr void Append(const FixedString<M>& other) {
    Append(other.View());
  }

  constexpr void Clear() { length_ = 0; }
  constexpr std::size_t Length() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  static constexpr std::size_t Capacity() { return N; }
  constexpr char operator[](std::size_t i) const { return data_[i]; }
  constexpr std::string_view View() const { return std::string_view(data_, length_); }

  friend constexpr bool operator==(const FixedString& a, std::string_view b) {
    return a.View() == b;
  }

 private:
  char data_[N] = {};
  std::size_t length_ = 0;
};
