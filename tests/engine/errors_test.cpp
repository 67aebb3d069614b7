// The one road from a failure to the error box text, shared by the window and the command line.

#include "arithmetic/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace kelvaro {
namespace {

using namespace std::string_literals;

struct TFailureCase {
  const char* Name;
  std::function<void()> Raise;
  std::string Expected;
};

void PrintTo(const TFailureCase& failure, std::ostream* out) { *out << failure.Name; }

class FailureText : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(FailureText, IsTheWholeMessageWithTheFullStopRule) {
  try {
    GetParam().Raise();
    FAIL() << "nothing was raised";
  } catch (const std::exception& failure) {
    EXPECT_EQ(ErrorBoxText(failure), GetParam().Expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureText,
    ::testing::Values(
        // A rejected text with a NUL byte in it: what() would stop at "'1".
        TFailureCase{"NulInRejectedText",
                     [] { throw EConvertError("'1\0002' は浮動小数点数ではありません"s); },
                     "'1\0002' は浮動小数点数ではありません."s},
        TFailureCase{"Overflow", [] { throw EOverflow(); }, "浮動小数点数のオーバーフロー."},
        TFailureCase{"EmptyMessage", [] { throw EConvertError(""); }, ""},
        TFailureCase{"StandardLibrary", [] { throw std::length_error("vector too long"); },
                     "vector too long."},
        TFailureCase{"OutOfMemory", [] { throw std::bad_alloc(); },
                     std::bad_alloc().what() + "."s}),
    [](const ::testing::TestParamInfo<TFailureCase>& failureCase) {
      return failureCase.param.Name;
    });

}  // namespace
}  // namespace kelvaro
