#include "listing/table_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "arithmetic/double_digits.h"
#include "notation/exact_expansion.h"
#include "notation/round_trip_text.h"

namespace kelvaro {
namespace {

// The positional form covers decimal exponents -4 .. 14 of the first digit, as ShortestText's.
constexpr int FirstPositionalExponent = -4;
constexpr int LastPositionalExponent = 14;

std::uint64_t PowerOfTen(int exponent) {
  std::uint64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// |value| to `count` digits, cut toward zero, and whether any digit cut off was not 0: from every
// digit of the double, so that a bound rounded outward is never inside the value.
TSignificantDigits CutDigits(double magnitude, int count, bool& inexact) {
  const std::string exact = ExactExpansionText(magnitude);  // "4700", "0.00047...", no sign
  const std::size_t point = exact.find('.');
  const std::size_t integerDigits = point == std::string::npos ? exact.size() : point;
  TSignificantDigits cut{0, 0};
  int taken = 0;
  bool started = false;
  inexact = false;
  for (std::size_t at = 0; at < exact.size(); ++at) {
    const char character = exact[at];
    if (character == '.') continue;
    if (!started) {
      if (character == '0') continue;
      started = true;
      // The first digit's place: 10^(integer digits - 1 - at) before the point, below it one
      // place lower for each digit after the point.
      cut.Exponent = at < integerDigits ? static_cast<int>(integerDigits - 1 - at)
                                        : -static_cast<int>(at - integerDigits);
    }
    if (taken < count) {
      cut.Digits = cut.Digits * 10 + static_cast<std::uint64_t>(character - '0');
      ++taken;
    } else if (character != '0') {
      inexact = true;
      break;
    }
  }
  // Digits short of `count` (a value of few digits) are zeros.
  for (; taken < count; ++taken) cut.Digits *= 10;
  return cut;
}

TSignificantDigits DirectedDigits(double magnitude, int count, bool away) {
  bool inexact = false;
  TSignificantDigits digits = CutDigits(magnitude, count, inexact);
  if (away && inexact) {
    ++digits.Digits;
    // 999.5 up to 3 digits is 1000: one digit more than asked, a place higher.
    if (digits.Digits == PowerOfTen(count)) {
      digits.Digits /= 10;
      ++digits.Exponent;
    }
  }
  return digits;
}

}  // namespace

std::string RoundedText(double value, int digits, TRounding rounding) {
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  TSignificantDigits rounded{0, 0};
  if (magnitude == 0.0) {
    rounded = {0, 0};
  } else if (rounding == TRounding::Nearest) {
    rounded = SignificantDigits(magnitude, digits);
  } else {
    // Down takes a positive magnitude toward zero and a negative one away from it.
    rounded = DirectedDigits(magnitude, digits, (rounding == TRounding::Up) != negative);
  }
  TDoubleDigits written{negative, 0, rounded.Exponent, {}};
  char all[MostTableDigits + 3];
  const char* const end = std::to_chars(all, all + sizeof all, rounded.Digits).ptr;
  int count = static_cast<int>(end - all);
  while (count > 1 && all[count - 1] == '0') --count;
  for (int i = 0; i < count; ++i) written.Digits[i] = all[i];
  written.Count = count;

  std::string text;
  if (negative && rounded.Digits != 0) text += '-';
  if (rounded.Digits == 0 ||
      (rounded.Exponent >= FirstPositionalExponent && rounded.Exponent <= LastPositionalExponent)) {
    AppendPositional(text, written, rounded.Digits == 0 ? 0 : rounded.Exponent, '.', true);
    return text;
  }
  // The exponent form of C's %e: d.ddde+XX, at least two exponent digits.
  text += written.Digits[0];
  if (count > 1) {
    text += '.';
    text.append(written.Digits + 1, static_cast<std::size_t>(count - 1));
  }
  text += rounded.Exponent < 0 ? "e-" : "e+";
  const int exponentMagnitude = std::abs(rounded.Exponent);
  if (exponentMagnitude < 10) text += '0';
  text += std::to_string(exponentMagnitude);
  return text;
}

namespace {

// What a text reads as, to compare it with a target.
double ReadBack(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::vector<int> DistinctTotalDigits(std::span<const double> totals, double target) {
  std::vector<int> digits(totals.size(), TableDigits);
  std::vector<std::string> texts(totals.size());
  for (std::size_t row = 0; row < totals.size(); ++row)
    texts[row] = RoundedText(totals[row], TableDigits);
  const auto lengthen = [&](std::size_t row) {
    texts[row] = RoundedText(totals[row], ++digits[row]);
  };
  // A text that reads as the target while its total is not it gains a digit; so does the shorter
  // text of a pair of differing totals beside each other written alike (both when they are as
  // long); equal totals beside each other take the digits of the longer. Each pass lengthens some
  // text or ends, and no text passes MostTableDigits, which reads back as its own double: that
  // tells it from the target and from any other text.
  for (bool lengthened = true; lengthened;) {
    lengthened = false;
    for (std::size_t row = 0; row < totals.size(); ++row) {
      if (totals[row] != target && digits[row] < MostTableDigits &&
          ReadBack(texts[row]) == target) {
        lengthen(row);
        lengthened = true;
      }
    }
    for (std::size_t row = 1; row < totals.size(); ++row) {
      const std::size_t above = row - 1;
      if (totals[row] == totals[above]) {
        // Equal totals side by side are written alike: with the digits of the longer.
        for (const auto& [shorter, longer] : {std::pair{row, above}, std::pair{above, row}}) {
          if (digits[shorter] < digits[longer]) {
            digits[shorter] = digits[longer];
            texts[shorter] = texts[longer];
            lengthened = true;
          }
        }
        continue;
      }
      if (texts[row] != texts[above]) continue;
      const int fewest = std::min(digits[row], digits[above]);
      for (const std::size_t at : {above, row}) {
        if (digits[at] == fewest && digits[at] < MostTableDigits) {
          lengthen(at);
          lengthened = true;
        }
      }
    }
  }
  return digits;
}

}  // namespace kelvaro
