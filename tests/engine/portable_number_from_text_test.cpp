// NumberFromText on a large generated corpus, bit for bit against the reference reading on MPFR and
// against the same value rule on this machine's x87 long double; the arithmetic the engine runs on
// (native or MPFR) must give both.

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "portable_number_text_check.h"
#include "portable_number_text_reference.h"

static_assert(LDBL_MANT_DIG == 64, "the x87 values are computed on long double");

namespace kelvaro {
namespace {

constexpr std::array<std::string_view, 3> Separators = {".", ",", "\xD9\xAB"};

class TTextSource {
 public:
  explicit TTextSource(std::uint64_t seed) : Random(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  std::string_view Separator() { return Separators[static_cast<std::size_t>(Between(0, 2))]; }

  std::string Digits(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Between(0, 9));
    return digits;
  }
  std::string Sign() { return Chance(20) ? "-" : Chance(10) ? "+" : ""; }
  std::string Blanks() {
    return std::string(static_cast<std::size_t>(Chance(10) ? Between(1, 3) : 0), ' ');
  }
  std::string Exponent(int low, int high) {
    const int value = Between(low, high);
    std::string text = Chance(50) ? "e" : "E";
    if (value < 0) {
      text += "-";
    } else if (Chance(30)) {
      text += "+";
    }
    return text + std::to_string(value < 0 ? -value : value);
  }
  // digits with the separator after `integerDigits` of them (none when it is the whole run).
  std::string Mantissa(const std::string& digits, std::size_t integerDigits,
                       std::string_view separator) {
    if (integerDigits >= digits.size() && !Chance(20)) return digits;
    const auto split = std::min(integerDigits, digits.size());
    return digits.substr(0, split) + std::string(separator) + digits.substr(split);
  }

 private:
  std::mt19937_64 Random;
};

struct TTextFamily {
  const char* Name;
  std::string (*Make)(TTextSource& source, std::string_view separator);
};

const std::array<TTextFamily, 7> Families = {{
    // As values and tolerances are typed.
    {"ShortDecimals",
     [](TTextSource& s, std::string_view separator) {
       const std::string digits = s.Digits(s.Between(1, 9));
       return s.Blanks() + s.Sign() +
              s.Mantissa(digits, static_cast<std::size_t>(s.Between(0, 9)), separator) +
              (s.Chance(30) ? s.Exponent(-12, 12) : "") + s.Blanks();
     }},
    // More digits than 64 bits hold: the integer continues in extended precision.
    {"LongDigitRuns",
     [](TTextSource& s, std::string_view separator) {
       const std::string digits = std::to_string(s.Between(1, 9)) + s.Digits(s.Between(15, 45));
       return s.Sign() + s.Mantissa(digits, static_cast<std::size_t>(s.Between(0, 46)), separator) +
              (s.Chance(50) ? s.Exponent(-60, 60) : "");
     }},
    // Twenty-digit integers on either side of 2^64 - 1, with further digits after them.
    {"AroundTwoToThe64",
     [](TTextSource& s, std::string_view separator) {
       const std::uint64_t largest = ~std::uint64_t{0};
       const auto offset = static_cast<std::uint64_t>(s.Between(0, 2000000));
       std::string digits =
           s.Chance(50) ? std::to_string(largest - offset) : "1844674407370" + s.Digits(7);
       if (s.Chance(50)) digits += s.Digits(s.Between(1, 6));
       return s.Mantissa(
           digits, digits.size() - static_cast<std::size_t>(s.Chance(50) ? s.Between(0, 8) : 0),
           separator);
     }},
    // The top of the extended range (about 1.18973E4932) and its denormals (down to
    // about 3.6E-4951).
    {"ExtremeExponents",
     [](TTextSource& s, std::string_view separator) {
       const bool top = s.Chance(50);
       const std::string digits =
           (top && s.Chance(50) ? std::string("118973") : std::to_string(s.Between(1, 9))) +
           s.Digits(s.Between(0, 22));
       const std::string mantissa =
           s.Mantissa(digits, static_cast<std::size_t>(s.Between(1, 3)), separator);
       return s.Sign() + mantissa + (top ? s.Exponent(4925, 4940) : s.Exponent(-4999, -4925));
     }},
    // Exponents out to the 500 rule's limit, far beyond the range.
    {"FarExponents",
     [](TTextSource& s, std::string_view separator) {
       const std::string digits = s.Digits(s.Between(1, 30));
       return s.Sign() + s.Mantissa(digits, static_cast<std::size_t>(s.Between(0, 30)), separator) +
              s.Exponent(-4999, 4999);
     }},
    // Leading and trailing zeros, and hundreds of fraction digits.
    {"ManyZeros",
     [](TTextSource& s, std::string_view separator) {
       const std::string zeros(static_cast<std::size_t>(s.Between(0, 120)), '0');
       const std::string digits = s.Digits(s.Between(0, 4));
       const std::string trailing(static_cast<std::size_t>(s.Between(0, 120)), '0');
       return s.Chance(50) ? zeros + digits + std::string(separator) + trailing
                           : std::string("0") + std::string(separator) + zeros + digits + trailing +
                                 (s.Chance(50) ? s.Exponent(-400, 400) : "");
     }},
    // A number text with one character inserted, removed or replaced: mostly texts to reject.
    {"Mutated",
     [](TTextSource& s, std::string_view separator) {
       static constexpr std::string_view Alphabet = " +-.,eE0123456789xK\t\xD9\xAB";
       std::string text = s.Blanks() + s.Sign() +
                          s.Mantissa(s.Digits(s.Between(1, 8)), 3, separator) +
                          (s.Chance(50) ? s.Exponent(-600, 600) : "") + s.Blanks();
       const auto at = static_cast<std::size_t>(s.Between(0, static_cast<int>(text.size())));
       const char c =
           Alphabet[static_cast<std::size_t>(s.Between(0, static_cast<int>(Alphabet.size()) - 1))];
       switch (s.Between(0, 2)) {
         case 0:
           text.insert(at, 1, c);
           break;
         case 1:
           if (at < text.size()) text.erase(at, 1);
           break;
         default:
           if (at < text.size()) text[at] = c;
           break;
       }
       return text;
     }},
}};

class NumberFromTextCorpus : public ::testing::TestWithParam<std::size_t> {};

TEST_P(NumberFromTextCorpus, EqualsTheReferenceAndX87) {
  const TTextFamily& family = Families[GetParam()];
  TTextSource source(0x4E46540000ULL + GetParam());
  int accepted = 0;
  int failures = 0;
  constexpr int TextCount = 25000;
  for (int i = 0; i < TextCount && failures < 10; ++i) {
    const std::string_view separator = source.Separator();
    const std::string text = family.Make(source, separator);
    const std::string disagreement = reference::CheckNumberFromText(text, separator);
    EXPECT_EQ(disagreement, "");
    if (!disagreement.empty()) ++failures;
    const auto parts = reference::ParseNumberText(text, separator);
    if (!parts) continue;
    const auto onMpfr = reference::ValueOnMpfr(*parts);
    const auto onX87 = reference::ValueOnX87(*parts);
    EXPECT_EQ(onMpfr.has_value(), onX87.has_value()) << text;
    if (onMpfr && onX87) {
      EXPECT_EQ(*onMpfr, *onX87) << text;
    }
    if (onMpfr) ++accepted;
  }
  // Every family but the mutated one consists of texts that are read as numbers.
  if (std::string_view(family.Name) != "Mutated") {
    EXPECT_GT(accepted, TextCount / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Families, NumberFromTextCorpus,
                         ::testing::Range<std::size_t>(0, Families.size()),
                         [](const auto& test) { return std::string(Families[test.param].Name); });

}  // namespace
}  // namespace kelvaro
