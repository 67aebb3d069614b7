#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvaro {

// A text of at most Capacity characters held inside its record: a length and the characters, so
// that a record stays plain data and is copied whole. Longer texts are cut to Capacity.
template <std::size_t Capacity>
struct TShortText {
  static_assert(Capacity < 256, "the length is one byte");

  // No member initialisers: records stay trivial, so a list of them is not written on creation.
  std::uint8_t Length;
  char Chars[Capacity];

  TShortText() = default;
  constexpr TShortText(std::string_view text)  // NOLINT(google-explicit-constructor): a text value
      : Length(static_cast<std::uint8_t>(std::min(text.size(), Capacity))) {
    std::copy_n(text.data(), Length, Chars);
  }

  constexpr std::string_view View() const { return {Chars, Length}; }
  friend constexpr bool operator==(const TShortText& a, const TShortText& b) {
    return a.View() == b.View();
  }
};

}  // namespace kelvaro
