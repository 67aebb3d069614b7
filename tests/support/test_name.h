#pragma once

// Names of parameterised test cases, made from the texts and numbers a case holds, so that the
// test log reads "RkmCodes/ResistanceFromTextTest.IsTheDoubleNearestTheExactValue/4k7" rather than
// a dump of the parameter's bytes. A name holds only letters, digits and '_' (what GoogleTest and
// CTest filters accept), is never empty, and depends on nothing but the case, so it is the same in
// every build and run. Two cases that GoogleTest finds with one name stop the program at start-up,
// so a table cannot quietly lose a case to a clash.
//
//   TextTestName("4.7k")   -> "4_7k"          TextTestName("4.7E+3") -> "4_7E_plus_3"
//   TextTestName("-4k7")   -> "minus_4k7"     TextTestName("4k7Ω")   -> "4k7_Omega"
//   TextTestName("")       -> "empty"         TextTestName(" 4k7")   -> "space_4k7"
//   NumberTestName(0.6)    -> "0_6"           NumberTestName(1e-05)  -> "1e_minus_05"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvaro::testing {

namespace test_name_detail {

// The word for a character that is neither a letter, a digit nor the point.
inline std::string CharacterWord(char32_t character) {
  switch (character) {
    case U' ':
      return "space";
    case U'\t':
      return "tab";
    case U'\n':
      return "newline";
    case U'\0':
      return "nul";
    case U'+':
      return "plus";
    case U'-':
      return "minus";
    case U',':
      return "comma";
    case U'%':
      return "percent";
    case U'_':
      return "underscore";
    case U'\u03A9':  // Greek capital omega
      return "Omega";
    case U'\u2126':  // the ohm sign
      return "OhmSign";
    case U'\u00B5':  // the micro sign
      return "micro";
    default:
      break;
  }
  // Any other character by its code point: "U00E9" for é, "U0023" for #.
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string word = "U";
  for (int shift = character > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
    word += Hex[(character >> shift) & 0xF];
  return word;
}

// The code point of the UTF-8 sequence at text[at], moving `at` past it; a byte that starts no
// complete sequence stands for itself, so that every text has a name.
inline char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
  char32_t character = lead & (0x7F >> length);
  bool whole = length > 1 && at + length <= text.size();
  for (std::size_t i = 1; whole && i < length; ++i) {
    whole = (byte(at + i) >> 6) == 0x2;
    character = character << 6 | (byte(at + i) & 0x3F);
  }
  if (!whole) {
    ++at;
    return lead;
  }
  at += length;
  return character;
}

}  // namespace test_name_detail

// A text as a test name: letters and digits kept, a point written as '_', every other character
// as a word set off by '_'.
inline std::string TextTestName(std::string_view text) {
  if (text.empty()) return "empty";
  std::string name;
  bool afterWord = false;  // the last thing written was a word, so a letter or digit needs a '_'
  for (std::size_t at = 0; at < text.size();) {
    const char32_t character = test_name_detail::NextCharacter(text, at);
    const bool alphanumeric = (character >= U'0' && character <= U'9') ||
                              (character >= U'a' && character <= U'z') ||
                              (character >= U'A' && character <= U'Z');
    if (alphanumeric) {
      if (afterWord) name += '_';
      name += static_cast<char>(character);
      afterWord = false;
    } else if (character == U'.') {
      name += '_';
      afterWord = false;
    } else {
      if (!name.empty() && name.back() != '_') name += '_';
      name += test_name_detail::CharacterWord(character);
      afterWord = true;
    }
  }
  return name;
}

// A double by its shortest round-trip digits (std::to_chars), as a test name.
inline std::string NumberTestName(double value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return TextTestName(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace kelvaro::testing
