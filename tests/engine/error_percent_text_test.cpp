/*
 * Checks that an error percentage is written as printf's "%.4g" writes it in the C locale. Chosen
 * cases spell out the expected text, and a large generated set is then compared with snprintf
 * itself. The set is the same on each run and gathers values where rounding or the choice of
 * notation is close.
 */
#include "notation/error_percent_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "notation_test_support.h"

namespace kelvaro {
namespace {

// What C's printf writes in the C locale, the locale a test program starts in.
std::string PrintfText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

struct TTextCase {
  double Value;
  std::string Text;
};

void PrintTo(const TTextCase& c, std::ostream* os) {
  *os << LibraryText(c.Value) << " as " << c.Text;
}

class ErrorPercentTextTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(ErrorPercentTextTest, WritesFourSignificantDigits) {
  EXPECT_EQ(ErrorPercentText(GetParam().Value), GetParam().Text);
}

// Exact ties go to the even digit: 12345 gives 1.234e+04, 12355 gives 1.236e+04. 9.9995 is no tie,
// because its double lies just below, so it stays 9.999, while 9.99951 carries over to 10.
INSTANTIATE_TEST_SUITE_P(
    Values, ErrorPercentTextTest,
    ::testing::Values(
        TTextCase{-0.12344, "-0.1234"}, TTextCase{2, "2"}, TTextCase{1.5e-5, "1.5e-05"},
        TTextCase{0, "0"}, TTextCase{-0.0, "-0"}, TTextCase{12345, "1.234e+04"},
        TTextCase{12355, "1.236e+04"}, TTextCase{9.9995, "9.999"}, TTextCase{9.99951, "10"},
        TTextCase{9999.5, "1e+04"}, TTextCase{0.0001, "0.0001"}, TTextCase{0.000099996, "0.0001"},
        TTextCase{0.000099994, "9.999e-05"}, TTextCase{1.0625, "1.062"}, TTextCase{1.1875, "1.188"},
        TTextCase{-100, "-100"}, TTextCase{1e300, "1e+300"}, TTextCase{INFINITY, "inf"},
        TTextCase{-INFINITY, "-inf"}, TTextCase{std::numeric_limits<double>::quiet_NaN(), "nan"},
        TTextCase{-std::numeric_limits<double>::quiet_NaN(), "-nan"}),
    // Named after the value: 9_99951, minus_0.
    [](const ::testing::TestParamInfo<TTextCase>& param) {
      return NumberTestName(LibraryText(param.param.Value));
    });

// Doubles around every rounding decision %.4g makes: the digits of each decade from 1e-8 to 1e8
// with their exact ties (k/2^n), their neighbours, the exponent bounds, and arbitrary doubles.
std::vector<double> GeneratedValues() {
  std::vector<double> values;
  for (int exponent = -8; exponent <= 8; ++exponent) {
    // The place value of the fourth digit. For exponent 0 it is 0.001, so 1000 to 10000 units run
    // from 1 to 10, and half a unit more or less lands on or beside a tie.
    const double unit = std::pow(10.0, exponent - 3);
    for (int digits = 1000; digits <= 10000; digits += 7) {
      const double value = digits * unit;
      for (const double half : {value, value + unit / 2, value - unit / 2})
        values.insert(values.end(),
                      {half, std::nextafter(half, 0.0), std::nextafter(half, INFINITY)});
    }
  }
  // Exact binary fractions, many of them ties at the fourth digit (1.0625, 1234.5, 0.015625).
  for (int numerator = 0; numerator <= 40000; ++numerator)
    for (const int shift : {1, 4, 7, 10, 16}) values.push_back(std::ldexp(numerator, -shift));
  for (const double bound : {9.9995, 0.0001, 1e-5, 99995.0, 0.00099995, 9999.5, 999.95}) {
    double near = bound;
    // Steps four doubles down, so that the eight values pushed next are four below the bound, the
    // bound and three above it.
    for (int step = 0; step < 4; ++step) near = std::nextafter(near, 0.0);
    for (int step = 0; step < 8; ++step, near = std::nextafter(near, INFINITY))
      values.push_back(near);
  }
  // A xorshift generator with a fixed seed. The seed must not be zero, as zero would only produce
  // zeros.
  std::uint64_t state = 0x2545F4914F6CDD1Du;
  for (int i = 0; i < 100000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // Clears the sign bit and the lowest exponent bit. The exponent field can then never be all
    // ones, so infinities and NaNs are ruled out.
    std::uint64_t bits = state & 0x7FEFFFFFFFFFFFFFu;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
  }
  // The count is taken first, because the loop appends to the vector it reads. Numerator 0 above
  // also brings in -0.0.
  const std::size_t positives = values.size();
  for (std::size_t i = 0; i < positives; ++i) values.push_back(-values[i]);
  return values;
}

TEST(ErrorPercentText, EqualsPrintfInTheCLocale) {
  // printf takes its decimal point from the locale, so under another one the comparison would be
  // meaningless.
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  for (const double value : GeneratedValues())
    ASSERT_EQ(ErrorPercentText(value), PrintfText(value)) << PrintfText(value);
}

TEST(ErrorPercentText, AppendsToTheText) {
  std::string text = "error ";
  AppendErrorPercentText(text, -0.5);
  EXPECT_EQ(text, "error -0.5");
}

}  // namespace
}  // namespace kelvaro
