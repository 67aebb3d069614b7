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

// A quoted text shows what it holds: what a terminal would not show, or show as nothing, is an
// escape; every other character, ASCII or not, stands as it is.
struct TQuotedCase {
  const char* Name;
  std::string Text;
  std::string Quoted;
};

void PrintTo(const TQuotedCase& quoted, std::ostream* out) { *out << quoted.Name; }

class QuotedTextTest : public ::testing::TestWithParam<TQuotedCase> {};

TEST_P(QuotedTextTest, EscapesWhatCannotBeSeen) {
  EXPECT_EQ(QuotedText(GetParam().Text), GetParam().Quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedTextTest,
    ::testing::Values(TQuotedCase{"Plain", "4k7", "'4k7'"}, TQuotedCase{"Empty", "", "''"},
                      TQuotedCase{"Nul", "4k7\0"s, "'4k7\\x00'"},
                      TQuotedCase{"Controls", "a\tb\r\x1b\x7f", "'a\\x09b\\x0d\\x1b\\x7f'"},
                      TQuotedCase{"ByteOrderMark",
                                  "\xEF\xBB\xBF"
                                  "4k7",
                                  "'\\ufeff4k7'"},
                      TQuotedCase{"ZeroWidthAndDirection", "1\u200Bk\u202E", "'1\\u200bk\\u202e'"},
                      TQuotedCase{"NoBreakSpaceAndC1", "4\u00A0k\u0085", "'4\\u00a0k\\u0085'"},
                      TQuotedCase{"VisibleBeyondAscii", "4.7k\u03A9 \u62B5\u6297",
                                  "'4.7k\u03A9 \u62B5\u6297'"},
                      // Bytes of no UTF-8 character: a lone continuation byte, a cut sequence, an
                      // overlong form, a surrogate's encoding.
                      TQuotedCase{"BrokenUtf8",
                                  "\x80"
                                  "a\xE2\x82"
                                  "b\xC0\xAF\xED\xA0\x80",
                                  "'\\x80a\\xe2\\x82b\\xc0\\xaf\\xed\\xa0\\x80'"}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
}  // namespace kelvaro
