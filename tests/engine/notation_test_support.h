#pragma once

// What the notation tests share: the expected value of a decimal text, the message of the
// notation error a call raises, and the texts that name and print the cases of a number's text.

#include <gtest/gtest.h>

#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

#include "arithmetic/errors.h"

namespace kelvaro {

// The correctly rounded reading of a plain decimal text: what every notation must give.
inline double ReadDecimal(const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
  return value;
}

// The message of the notation error a call raises ("" when it raises none).
template <typename Call>
std::string NotationMessage(Call call) {
  try {
    call();
  } catch (const ENotationError& error) {
    return error.Message();
  }
  return "";
}

// A double as std::to_chars writes it by default, the shortest text that reads back.
inline std::string LibraryText(double value) {
  char text[32];
  const char* end = std::to_chars(std::begin(text), std::end(text), value).ptr;
  return std::string(static_cast<const char*>(text), end);
}

// A parameterised test's name from a number's text, which may hold only letters, digits and '_':
// "-0.1234" is minus_0_1234, "1.5e-05" is 1_5e_minus_05, "1e+300" is 1e300.
inline std::string NumberTestName(std::string_view text) {
  std::string name;
  for (const char c : text) {
    if (c == '-')
      name += name.empty() ? "minus_" : "_minus_";
    else if (c == '.')
      name += '_';
    else if (c != '+')
      name += c;
  }
  return name;
}

}  // namespace kelvaro
