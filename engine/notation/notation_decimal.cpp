/*
 * Turns decimal text into a double or an exact decimal, with one scanner behind both results.
 * ScanDecimal splits the start of a text into sign, digits and a power of ten, and
 * ReadPlainDecimal requires that the scan used the whole text and that its double is not infinite.
 * The public readers then hand that scanned number to NearestDouble or ExactValue, so the accepted
 * texts and the messages are the same for both. Nothing is kept between calls.
 */
#include "notation/notation_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "arithmetic/errors.h"

namespace kelvaro {

namespace {

// Low enough that one more step from the limit, 10^12 * 10 + 9, still fits in a long long before
// std::min cuts it back.
constexpr long long ExponentLimit = 1'000'000'000'000;

// A value of n significant digits times 10^e lies in [10^(e+n-1), 10^(e+n)). Doubles end below
// 1.8e308 and round to zero below 2.5e-324: beyond these exponents the result is known without
// reading the digits, and the text handed to std::from_chars keeps a small exponent.
constexpr long long OverflowDecade = 309;
constexpr long long UnderflowDecade = -325;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TDecimalNumber ScanDecimal(std::string_view text, TDecimalForm form) {
  TDecimalNumber number{};
  std::size_t at = 0;
  if (form.Sign && at < text.size() && (text[at] == '+' || text[at] == '-')) {
    number.Negative = text[at] == '-';
    ++at;
  }
  while (at < text.size() && IsDigit(text[at])) number.Digits += text[at++];
  // The point is taken only with a digit behind it: "47." stops at Length 2 and leaves the point
  // unread, while ".47" is read with no digit before it.
  if (form.Point && at + 1 < text.size() && text[at] == '.' && IsDigit(text[at + 1])) {
    ++at;
    while (at < text.size() && IsDigit(text[at])) {
      number.Digits += text[at++];
      --number.Exponent;
    }
  }
  if (number.Digits.empty()) return TDecimalNumber{};
  // Set before the exponent is tried, so "4.7e" or "4.7e+" still counts as 4.7 with Length 3.
  number.Length = at;
  if (form.Exponent && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponentAt = at + 1;
    bool negativeExponent = false;
    if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-')) {
      negativeExponent = text[exponentAt] == '-';
      ++exponentAt;
    }
    if (exponentAt < text.size() && IsDigit(text[exponentAt])) {
      long long exponent = 0;
      // The loop goes on after the value saturates, so that Length covers all the exponent digits.
      for (; exponentAt < text.size() && IsDigit(text[exponentAt]); ++exponentAt)
        exponent = std::min(exponent * 10 + (text[exponentAt] - '0'), ExponentLimit);
      // Added to what the fraction digits took off: "4.7e3" has -1 from its fraction and ends at
      // 2, that is 47 * 10^2.
      number.Exponent += negativeExponent ? -exponent : exponent;
      number.HasExponent = true;
      number.Length = exponentAt;
    }
  }
  return number;
}

double NearestDouble(bool negative, std::string_view digits, long long exponent) {
  const double sign = negative ? -1.0 : 1.0;
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  // Moving trailing zeros into the exponent keeps the value: "4700" with 0 becomes "47" with 2.
  // With the leading zeros gone too, the digit count gives the decade that the limits below test.
  while (!digits.empty() && digits.back() == '0') {
    digits.remove_suffix(1);
    ++exponent;
  }
  if (digits.empty()) return sign * 0.0;
  const auto count = static_cast<long long>(digits.size());
  if (exponent + count - 1 >= OverflowDecade) return sign * std::numeric_limits<double>::infinity();
  if (exponent + count <= UnderflowDecade) return sign * 0.0;
  // std::from_chars rounds correctly, whatever the number of digits.
  std::string text(digits);
  text += 'e';
  text += std::to_string(exponent);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range)
    value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return sign * value;
}

TExactDecimal ExactValue(const TDecimalNumber& number) {
  return TExactDecimal::FromDigits(number.Negative, number.Digits, number.Exponent);
}

namespace {

// The plain decimal `number` (all of it), checked to lie within the double range; a failure names
// `text`, the argument as given, and what it should have been.
TDecimalNumber ReadPlainDecimal(std::string_view number, std::string_view text,
                                std::string_view expected) {
  const TDecimalNumber scanned =
      ScanDecimal(number, {.Sign = true, .Point = true, .Exponent = true});
  // An empty text has Length 0, equal to its size, so the first test is needed to reject it; the
  // second rejects leftovers, as in "47." or "1 ".
  if (scanned.Length == 0 || scanned.Length != number.size())
    throw ENotationError(QuotedText(text) + " is not " + std::string(expected));
  const double value = NearestDouble(scanned.Negative, scanned.Digits, scanned.Exponent);
  if (std::isinf(value)) throw ENotationError(QuotedText(text) + " is beyond the range of numbers");
  return scanned;
}

double NearestValue(const TDecimalNumber& number) {
  return NearestDouble(number.Negative, number.Digits, number.Exponent);
}

TDecimalNumber ReadDecimal(std::string_view text, std::string_view what) {
  return ReadPlainDecimal(
      text, text,
      "a " + std::string(what) + ": write a decimal number with '.' as the point (0.5, 2, 1.5e-3)");
}

TDecimalNumber ReadPercent(std::string_view text) {
  // At most one % is removed: "1%%" leaves "1%", which fails the full-length check, and "%" leaves
  // an empty number. The message still quotes the whole argument.
  const std::string_view number =
      !text.empty() && text.back() == '%' ? text.substr(0, text.size() - 1) : text;
  return ReadPlainDecimal(number, text,
                          "a tolerance: write a decimal number of percent with '.' as the point "
                          "and an optional % (1, 0.5, 1%)");
}

}  // namespace

double DecimalFromText(std::string_view text, std::string_view what) {
  return NearestValue(ReadDecimal(text, what));
}

TExactDecimal ExactDecimalFromText(std::string_view text, std::string_view what) {
  return ExactValue(ReadDecimal(text, what));
}

double PercentFromText(std::string_view text) { return NearestValue(ReadPercent(text)); }

TExactDecimal ExactPercentFromText(std::string_view text) { return ExactValue(ReadPercent(text)); }

}  // namespace kelvaro
