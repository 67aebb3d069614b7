// NumberToText against the reference formatter on generated doubles: where the sixteenth digit
// decides, where the written form switches between positional and scientific, and anywhere.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "portable_number_text_check.h"

namespace kelvaro {
namespace {

constexpr std::array<std::string_view, 3> Separators = {".", ",", "\xD9\xAB"};

struct TValueFamily {
  const char* Name;
  double (*Make)(std::mt19937_64& random);
};

int Between(std::mt19937_64& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// The double nearest to "d.dddddddddddddd<tail>E<exponent>", a value whose digits past the
// fifteenth are chosen.
double WithTail(std::mt19937_64& random, const std::string& tail, int exponent) {
  std::string text = std::to_string(Between(random, 1, 9)) + ".";
  for (int i = 0; i < 14; ++i) text += static_cast<char>('0' + Between(random, 0, 9));
  return std::strtod((text + tail + "e" + std::to_string(exponent)).c_str(), nullptr);
}

const std::array<TValueFamily, 5> Families = {{
    {"AnyBits",
     [](std::mt19937_64& random) {
       double value = std::bit_cast<double>(random());
       while (!std::isfinite(value)) value = std::bit_cast<double>(random());
       return value;
     }},
    // Digits 16 to 18 near 5, 49x and 99x: the cut and the carry through fifteen nines.
    {"SixteenthDigitDecides",
     [](std::mt19937_64& random) {
       static constexpr std::array<const char*, 6> Tails = {"5",       "49999", "50001",
                                                            "4999999", "999",   "5000001"};
       return WithTail(random, Tails[static_cast<std::size_t>(Between(random, 0, 5))],
                       Between(random, -30, 30));
     }},
    {"FifteenNinesCarry",
     [](std::mt19937_64& random) {
       const double value =
           std::strtod(("9.99999999999999" + std::to_string(Between(random, 40, 99)) + "e" +
                        std::to_string(Between(random, -8, 18)))
                           .c_str(),
                       nullptr);
       return (random() & 1) != 0 ? -value : value;
     }},
    // Around 0.0001 and 1E15, where the form changes, and one step either side of each.
    {"FormBoundaries",
     [](std::mt19937_64& random) {
       const double boundary = (random() & 1) != 0 ? 1e-4 : 1e15;
       double value =
           boundary * (1.0 + std::ldexp(static_cast<double>(Between(random, -4000, 4000)), -52));
       if (Between(random, 0, 3) == 0) value = WithTail(random, "5", (random() & 1) != 0 ? -5 : 14);
       return (random() & 1) != 0 ? -value : value;
     }},
    // The double's denormals and its largest values.
    {"RangeEnds",
     [](std::mt19937_64& random) {
       const auto fraction = random() >> 12;
       return (random() & 1) != 0 ? std::bit_cast<double>(fraction >> Between(random, 0, 51))
                                  : std::bit_cast<double>((std::uint64_t{0x7FE} << 52) | fraction);
     }},
}};

class NumberToTextValues : public ::testing::TestWithParam<std::size_t> {};

TEST_P(NumberToTextValues, EqualTheReference) {
  std::mt19937_64 random(0x4E54540000ULL + GetParam());
  int failures = 0;
  for (int i = 0; i < 40000 && failures < 10; ++i) {
    const double value = Families[GetParam()].Make(random);
    const std::string disagreement = reference::CheckNumberToText(
        value, Separators[static_cast<std::size_t>(Between(random, 0, 2))]);
    EXPECT_EQ(disagreement, "");
    if (!disagreement.empty()) ++failures;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, NumberToTextValues,
                         ::testing::Range<std::size_t>(0, Families.size()),
                         [](const auto& test) { return std::string(Families[test.param].Name); });

}  // namespace
}  // namespace kelvaro
