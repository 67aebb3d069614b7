// A table's numbers: every double of a sweep rounded to each count of digits, in each direction,
// against a reference that takes its digits from printf's exact expansion; and the digits of a
// column of totals against the rules they follow, on tables of awkward columns.

#include "listing/table_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "test_name.h"

namespace kelvaro {
namespace {

// A decimal as its significant digits (no trailing zeros; "0" for zero) and the place of the
// first, read from a text of either form: "4705.88", "0.000123", "1.0989e-06", "-2".
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
  friend bool operator==(const TDecimal&, const TDecimal&) = default;
};

TDecimal DecimalOf(const std::string& text) {
  TDecimal decimal;
  std::size_t at = 0;
  if (text[at] == '-') {
    decimal.Negative = true;
    ++at;
  }
  std::string digits;
  int pointPlace = -1;  // digits before the point
  for (; at < text.size() && text[at] != 'e'; ++at) {
    if (text[at] == '.')
      pointPlace = static_cast<int>(digits.size());
    else
      digits += text[at];
  }
  if (pointPlace < 0) pointPlace = static_cast<int>(digits.size());
  const int exponent = at < text.size() ? std::stoi(text.substr(at + 1)) : 0;
  const std::size_t first = digits.find_first_not_of('0');
  // Zero is written without a sign.
  if (first == std::string::npos) return {false, "0", 0};
  decimal.Exponent = pointPlace - 1 - static_cast<int>(first) + exponent;
  decimal.Digits = digits.substr(first);
  decimal.Digits.erase(decimal.Digits.find_last_not_of('0') + 1);
  return decimal;
}

// The reference: printf's %.*e, which glibc writes from the exact binary value. Nearest is its
// own rounding to `digits`; a directed rounding cuts the exact expansion (800 digits hold any
// double's) and steps away from zero when anything cut is not 0.
TDecimal ReferenceRounded(double value, int digits, TRounding rounding) {
  char text[1024];
  if (rounding == TRounding::Nearest) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    return DecimalOf(text);
  }
  std::snprintf(text, sizeof text, "%.800e", value);
  const std::string all(text);
  const bool negative = all[0] == '-';
  std::string mantissa;  // every digit, the first before the point
  std::size_t at = negative ? 1 : 0;
  for (; all[at] != 'e'; ++at) {
    if (all[at] != '.') mantissa += all[at];
  }
  int exponent = std::stoi(all.substr(at + 1));
  if (value == 0.0) return {false, "0", 0};
  std::string kept = mantissa.substr(0, static_cast<std::size_t>(digits));
  const bool cut =
      mantissa.find_first_not_of('0', static_cast<std::size_t>(digits)) != std::string::npos;
  const bool away = (rounding == TRounding::Up) != negative;
  if (cut && away) {
    // Add one in the last kept place, carrying.
    int place = digits - 1;
    while (place >= 0 && kept[static_cast<std::size_t>(place)] == '9') {
      kept[static_cast<std::size_t>(place)] = '0';
      --place;
    }
    if (place < 0) {
      kept.insert(kept.begin(), '1');
      ++exponent;
    } else {
      ++kept[static_cast<std::size_t>(place)];
    }
  }
  kept.erase(kept.find_last_not_of('0') + 1);
  return {negative, kept, exponent};
}

std::string Shown(const TDecimal& decimal) {
  return (decimal.Negative ? "-" : "") + decimal.Digits + "e" + std::to_string(decimal.Exponent);
}

// Doubles where rounding goes wrong if it can: the search's totals and ratios, values just off a
// decimal of few digits (4700 one unit of the last place away), halfway cases (0.15, 2.5, 1e23),
// runs of nines that carry into a new digit, both ends of the positional form and beyond, the
// extremes of the double range, and a spread of random ones.
std::vector<double> SweptValues() {
  std::vector<double> values = {0.0,
                                -0.0,
                                4700.0,
                                4705.882352941176,
                                0.31666666666666665,
                                0.35000000000000003,
                                1.0988998913188007e-06,
                                0.15,
                                2.5,
                                1e23,
                                999999.5,
                                9.9999995,
                                99999949999.0,
                                0.0001,
                                0.000099999999,
                                999999999999999.9,
                                1e15,
                                5e-324,
                                2.2250738585072014e-308,
                                1.7976931348623157e308,
                                -4705.882352941176,
                                -0.000123456789};
  for (const double base : {4700.0, 1.0, 0.1, 3.3, 1e7, 0.25}) {
    values.push_back(std::nextafter(base, 0.0));
    values.push_back(std::nextafter(base, 1e308));
  }
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 16);
  for (int i = 0; i < 4000; ++i)
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  return values;
}

struct TRoundingCase {
  const char* Name;
  TRounding Rounding;
};

void PrintTo(const TRoundingCase& test, std::ostream* out) { *out << test.Name; }

class RoundedTextTest : public ::testing::TestWithParam<TRoundingCase> {};

TEST_P(RoundedTextTest, EqualsTheReferenceForEveryValueAndCount) {
  const TRounding rounding = GetParam().Rounding;
  int failures = 0;
  for (const double value : SweptValues()) {
    for (int digits = 1; digits <= MostTableDigits && failures < 10; ++digits) {
      const std::string text = RoundedText(value, digits, rounding);
      const TDecimal expected = ReferenceRounded(value, digits, rounding);
      if (DecimalOf(text) != expected) {
        ++failures;
        ADD_FAILURE() << value << " to " << digits << " digits: " << text << ", expected "
                      << Shown(expected);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, RoundedTextTest,
                         ::testing::Values(TRoundingCase{"Nearest", TRounding::Nearest},
                                           TRoundingCase{"Down", TRounding::Down},
                                           TRoundingCase{"Up", TRounding::Up}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// The written forms, which the reference reads past.
struct TTextCase {
  double Value;
  int Digits;
  TRounding Rounding;
  const char* Expected;
};

void PrintTo(const TTextCase& test, std::ostream* out) {
  *out << test.Value << " to " << test.Digits << " digits";
}

class RoundedTextFormTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(RoundedTextFormTest, WritesTheForm) {
  EXPECT_EQ(RoundedText(GetParam().Value, GetParam().Digits, GetParam().Rounding),
            GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RoundedTextFormTest,
    ::testing::Values(TTextCase{4705.882352941176, 6, TRounding::Nearest, "4705.88"},
                      TTextCase{4700.0004, 6, TRounding::Nearest, "4700"},
                      TTextCase{0.35000000000000003, 6, TRounding::Up, "0.350001"},
                      TTextCase{0.31666666666666665, 6, TRounding::Down, "0.316666"},
                      TTextCase{999.5, 3, TRounding::Up, "1000"},
                      TTextCase{40000000, 6, TRounding::Nearest, "40000000"},
                      TTextCase{0.0001, 6, TRounding::Nearest, "0.0001"},
                      TTextCase{1.0988998913188007e-06, 6, TRounding::Nearest, "1.0989e-06"},
                      TTextCase{1e15, 6, TRounding::Nearest, "1e+15"},
                      TTextCase{-2.5e-300, 2, TRounding::Down, "-2.5e-300"},
                      TTextCase{0.0, 6, TRounding::Up, "0"},
                      TTextCase{-0.0, 6, TRounding::Nearest, "0"}),
    [](const auto& testInfo) {
      const TTextCase& test = testInfo.param;
      return testing::TextTestName(test.Expected) + "_from_" + testing::NumberTestName(test.Value);
    });

// What a text of the table reads as.
double ReadBack(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The rules the digits of a column follow: at least six and at most 17; a total that is not the
// target never reads as it; two differing totals side by side never read alike; and no digit is
// added beyond need: a row with more than six would break a rule with one fewer (read as the
// target, or alike a neighbour with as many or more digits).
void ExpectTheRules(const std::vector<double>& totals, double target) {
  const std::vector<int> digits = DistinctTotalDigits(totals, target);
  ASSERT_EQ(digits.size(), totals.size());
  const auto text = [&](std::size_t row, int count) { return RoundedText(totals[row], count); };
  for (std::size_t row = 0; row < totals.size(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row) + ": " + text(row, digits[row]));
    EXPECT_GE(digits[row], TableDigits);
    EXPECT_LE(digits[row], MostTableDigits);
    if (totals[row] != target) {
      EXPECT_NE(ReadBack(text(row, digits[row])), target);
    }
    if (row > 0 && totals[row] != totals[row - 1]) {
      EXPECT_NE(text(row, digits[row]), text(row - 1, digits[row - 1]));
    }
    if (digits[row] > TableDigits) {
      const std::string shorter = text(row, digits[row] - 1);
      bool needed = totals[row] != target && ReadBack(shorter) == target;
      for (const std::size_t beside : {row - 1, row + 1}) {
        if (beside >= totals.size()) continue;
        const int theirs = digits[beside];
        if (totals[beside] == totals[row]) {
          // An equal total beside it has as many.
          needed = needed || theirs >= digits[row];
          continue;
        }
        // Alike a neighbour as it stands, or alike it when both had one digit fewer.
        needed = needed || shorter == text(beside, theirs) ||
                 (theirs >= digits[row] && shorter == text(beside, digits[row] - 1));
      }
      EXPECT_TRUE(needed) << "a digit more than needed";
    }
  }
}

struct TColumnCase {
  const char* Name;
  std::vector<double> Totals;
  double Target;
  std::vector<int> Digits;  // expected; empty: the rules alone
};

void PrintTo(const TColumnCase& test, std::ostream* out) { *out << test.Name; }

class DistinctTotalDigitsTest : public ::testing::TestWithParam<TColumnCase> {};

TEST_P(DistinctTotalDigitsTest, FollowsTheRules) {
  ExpectTheRules(GetParam().Totals, GetParam().Target);
  if (!GetParam().Digits.empty()) {
    EXPECT_EQ(DistinctTotalDigits(GetParam().Totals, GetParam().Target), GetParam().Digits);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, DistinctTotalDigitsTest,
    ::testing::Values(
        // Exact rows and a row of six digits need no more.
        TColumnCase{"ExactAndNear", {4700, 4700, 4705.882352941176}, 4700, {6, 6, 6}},
        // 4700.0004 reads as 4700 until its seventh digit... and its eighth.
        TColumnCase{"NearlyTheTarget", {4700.0004, 4699.99}, 4700, {8, 6}},
        // A target of more digits than six: a total reads as it only with more.
        // The target itself gains digits to stay apart from a neighbour.
        TColumnCase{"TargetOfEightDigits", {1234.56781, 1234.5678}, 1234.5678, {9, 8}},
        // Side by side and alike at six digits: both gain until they part; an equal total
        // beside them is written alike.
        TColumnCase{
            "NeighboursApart", {1234.5701, 1234.5702, 1234.5702, 1234.58}, 1e9, {8, 8, 8, 6}},
        // One unit of the last place apart: all 17.
        TColumnCase{"OneUnitApart", {3.3, std::nextafter(3.3, 4.0)}, 0.1, {17, 17}},
        TColumnCase{"TargetOneUnitAway", {std::nextafter(3.3, 4.0)}, 3.3, {17}},
        TColumnCase{"Empty", {}, 1.0, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Random columns of totals close together, sorted as a listing by value is and shuffled as one by
// error is, against the rules.
TEST(DistinctTotalDigitsRulesTest, HoldOnRandomColumns) {
  std::mt19937_64 random(7);
  for (int column = 0; column < 300; ++column) {
    const double target = 1000.0 + static_cast<double>(column);
    std::uniform_real_distribution<double> spread(-1e-3 * std::pow(10.0, -(column % 12)),
                                                  1e-3 * std::pow(10.0, -(column % 12)));
    std::vector<double> totals;
    for (int row = 0; row < 20; ++row) totals.push_back(target * (1.0 + spread(random)));
    if (column % 5 == 0) totals[3] = target;
    if (column % 2 == 0) std::sort(totals.begin(), totals.end());
    SCOPED_TRACE("column " + std::to_string(column));
    ExpectTheRules(totals, target);
  }
}

}  // namespace
}  // namespace kelvaro
