#pragma once

// What the notation tests share: the expected value of a decimal text, and the message of the
// notation error a call raises.

#include <gtest/gtest.h>

#include <charconv>
#include <string>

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

}  // namespace kelvaro
