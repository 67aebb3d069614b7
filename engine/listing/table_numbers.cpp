#include "listing/table_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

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
  // Equal totals side by side are written alike: each run of them is one entry here.
  std::vector<double> values;
  std::vector<std::size_t> entryOf(totals.size());
  for (std::size_t row = 0; row < totals.size(); ++row) {
    if (values.empty() || totals[row] != values.back()) values.push_back(totals[row]);
    entryOf[row] = values.size() - 1;
  }
  std::vector<int> digits(values.size(), TableDigits);
  std::vector<std::string> texts(values.size());
  for (std::size_t entry = 0; entry < values.size(); ++entry)
    texts[entry] = RoundedText(values[entry], TableDigits);

  // A text that reads as the target while its value is not it gains a digit; so does the shorter
  // text of two entries beside each other written alike (both when they are as long). Every
  // entry is checked, and checked again with its neighbours whenever it gains a digit, so the
  // work is bounded by the digits gained: none passes MostTableDigits, which reads back as its
  // own double and so tells it from the target and from any other text.
  std::vector<std::size_t> unchecked(values.size());
  for (std::size_t entry = 0; entry < values.size(); ++entry)
    unchecked[entry] = values.size() - 1 - entry;
  const auto lengthen = [&](std::size_t entry) {
    texts[entry] = RoundedText(values[entry], ++digits[entry]);
    unchecked.push_back(entry);
    if (entry > 0) unchecked.push_back(entry - 1);
    if (entry + 1 < values.size()) unchecked.push_back(entry + 1);
  };
  while (!unchecked.empty()) {
    const std::size_t entry = unchecked.back();
    unchecked.pop_back();
    if (digits[entry] < MostTableDigits && values[entry] != target &&
        ReadBack(texts[entry]) == target) {
      lengthen(entry);
      continue;
    }
    for (const std::size_t beside : {entry - 1, entry + 1}) {
      if (beside >= values.size() || texts[beside] != texts[entry]) continue;
      const int fewest = std::min(digits[entry], digits[beside]);
      bool lengthened = false;
      for (const std::size_t at : {entry, beside}) {
        if (digits[at] == fewest && digits[at] < MostTableDigits) {
          lengthen(at);
          lengthened = true;
        }
      }
      if (lengthened) break;
    }
  }

  std::vector<int> rowDigits(totals.size());
  for (std::size_t row = 0; row < totals.size(); ++row) rowDigits[row] = digits[entryOf[row]];
  return rowDigits;
}

}  // namespace kelvaro
