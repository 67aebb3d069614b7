#include "notation/resistance_text.h"

#include <cmath>
#include <optional>
#include <utility>

#include "arithmetic/errors.h"
#include "notation/notation_decimal.h"
#include "notation/round_trip_text.h"

namespace kelvaro {

namespace {

const std::string ResistanceForms =
    ": write a number (4700, 4.7e3, 0.47), a number with one of the prefixes m k M G T (470m, "
    "4.7k, 2.2M) or RKM code with the letter for the point (4k7, 2M2, R47, 470R), optionally "
    "followed by Ω or ohm";

const std::string VoltageForms =
    ": write a decimal number with '.' as the point and an optional V, mV or kV (3.3, 3.3V, "
    "800mV, 1.2kV), or the V for the point (3V3, 0V8)";

const std::string PowerForms =
    ": write a decimal number with '.' as the point and an optional W or mW (0.25, 0.25W, "
    "250mW)";

// The power of ten of a letter of resistance notation; nullopt for any other character. R is the
// units letter of RKM code only.
std::optional<int> PrefixExponent(char letter, bool rkm) {
  switch (letter) {
    case 'm':
      return -3;
    case 'R':
    case 'r':
      return rkm ? std::optional<int>(0) : std::nullopt;
    case 'k':
    case 'K':
      return 3;
    case 'M':
      return 6;
    case 'G':
      return 9;
    case 'T':
      return 12;
    default:
      return std::nullopt;
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EndsWithOhmWord(std::string_view text) {
  if (text.size() < 3) return false;
  const std::string_view end = text.substr(text.size() - 3);
  return (end[0] == 'o' || end[0] == 'O') && (end[1] == 'h' || end[1] == 'H') &&
         (end[2] == 'm' || end[2] == 'M');
}

// The text without its unit: "Ω" (U+03A9), the ohm sign (U+2126) or "ohm".
std::string_view WithoutOhm(std::string_view text) {
  for (const std::string_view unit : {std::string_view("\u03A9"), std::string_view("\u2126")})
    if (text.ends_with(unit)) return text.substr(0, text.size() - unit.size());
  if (EndsWithOhmWord(text)) return text.substr(0, text.size() - 3);
  return text;
}

// The digits and power of ten of an RKM code ("4k7": 47 and 10^2); nullopt when the text is not
// one: exactly one letter, only digits around it, at least one digit.
std::optional<TDecimalNumber> ReadRkmCode(std::string_view text) {
  std::optional<std::size_t> letterAt;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsDigit(text[at])) continue;
    if (letterAt || !PrefixExponent(text[at], true)) return std::nullopt;
    letterAt = at;
  }
  if (!letterAt || text.size() == 1) return std::nullopt;
  TDecimalNumber number{};
  number.Length = text.size();
  number.Digits = std::string(text.substr(0, *letterAt)) += text.substr(*letterAt + 1);
  number.Exponent =
      *PrefixExponent(text[*letterAt], true) - static_cast<long long>(text.size() - *letterAt - 1);
  return number;
}

// A plain decimal number or one with an SI prefix ("4.7k": 47 and 10^2); nullopt otherwise.
std::optional<TDecimalNumber> ReadSiNumber(std::string_view text) {
  TDecimalNumber number = ScanDecimal(text, {.Sign = false, .Point = true, .Exponent = true});
  if (number.Length == 0) return std::nullopt;
  const std::string_view rest = text.substr(number.Length);
  if (rest.empty()) return number;
  if (rest.size() != 1 || number.HasExponent) return std::nullopt;
  const std::optional<int> exponent = PrefixExponent(rest.front(), false);
  if (!exponent) return std::nullopt;
  number.Exponent += *exponent;
  return number;
}

// A number read from `text`, checked to be positive and within the double range.
TDecimalNumber PositiveNumber(const TDecimalNumber& number, std::string_view text,
                              std::string_view what) {
  const double value = NearestDouble(number.Negative, number.Digits, number.Exponent);
  const bool allZero = number.Digits.find_first_not_of('0') == std::string::npos;
  if (number.Negative || allZero)
    throw ENotationError(QuotedText(text) + " is not a " + std::string(what) + ": a " +
                         std::string(what) + " is greater than zero");
  if (value == 0 || std::isinf(value))
    throw ENotationError(QuotedText(text) + " is beyond the range of numbers");
  return number;
}

double NearestValue(const TDecimalNumber& number) {
  return NearestDouble(number.Negative, number.Digits, number.Exponent);
}

TDecimalNumber ReadResistance(std::string_view text) {
  std::string_view body = WithoutOhm(text);
  // A minus sign is read only to tell the user that resistances are positive.
  const bool negative = body.starts_with('-');
  if (negative) body.remove_prefix(1);
  std::optional<TDecimalNumber> number = ReadRkmCode(body);
  if (!number) number = ReadSiNumber(body);
  if (!number) throw ENotationError(QuotedText(text) + " is not a resistance" + ResistanceForms);
  number->Negative = negative;
  return PositiveNumber(*number, text, "resistance");
}

// The two ends of a range, MIN <= MAX as their doubles compare.
std::pair<TDecimalNumber, TDecimalNumber> ReadResistanceRange(std::string_view text) {
  const std::size_t separator = text.find("..");
  if (separator == std::string_view::npos || separator == 0 || separator + 2 == text.size() ||
      text[separator + 2] == '.')
    throw ENotationError(QuotedText(text) +
                         " is not a range: write MIN..MAX, both in resistance notation (1..10M)");
  std::pair<TDecimalNumber, TDecimalNumber> ends{ReadResistance(text.substr(0, separator)),
                                                 ReadResistance(text.substr(separator + 2))};
  if (NearestValue(ends.first) > NearestValue(ends.second))
    throw ENotationError(QuotedText(text) + " is not a range: its MIN is greater than its MAX");
  return ends;
}

// A voltage with V for the point, as schematics write it ("3V3": 33 and 10^-1, "0v8"); nullopt
// when the text is not one: an optional sign, digits, one V or v, at least one digit after it.
std::optional<TDecimalNumber> ReadVoltageCode(std::string_view text) {
  // A sign as a plain voltage takes it; a minus is read only to tell the user that voltages are
  // positive.
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const std::size_t letterAt = text.find_first_of("Vv");
  if (letterAt == std::string_view::npos || letterAt == 0 || letterAt + 1 == text.size())
    return std::nullopt;
  const std::string_view before = text.substr(0, letterAt);
  const std::string_view after = text.substr(letterAt + 1);
  const auto allDigits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!allDigits(before) || !allDigits(after)) return std::nullopt;
  TDecimalNumber number{};
  number.Length = text.size();
  number.Digits = std::string(before) += after;
  number.Negative = negative;
  number.Exponent = -static_cast<long long>(after.size());
  return number;
}

TDecimalNumber ReadVoltage(std::string_view text) {
  if (const std::optional<TDecimalNumber> code = ReadVoltageCode(text))
    return PositiveNumber(*code, text, "voltage");
  std::string_view body = text;
  int unitExponent = 0;
  if (body.ends_with('V') || body.ends_with('v')) {
    body.remove_suffix(1);
    if (body.ends_with('m')) unitExponent = -3;
    if (body.ends_with('k') || body.ends_with('K')) unitExponent = 3;
    if (unitExponent != 0) body.remove_suffix(1);
  }
  TDecimalNumber number = ScanDecimal(body, {.Sign = true, .Point = true, .Exponent = true});
  if (number.Length == 0 || number.Length != body.size() ||
      (unitExponent != 0 && number.HasExponent))
    throw ENotationError(QuotedText(text) + " is not a voltage" + VoltageForms);
  number.Exponent += unitExponent;
  return PositiveNumber(number, text, "voltage");
}

// A power: a decimal number with an optional W, or mW for thousandths ("0.25W", "250mW").
TDecimalNumber ReadPower(std::string_view text) {
  std::string_view body = text;
  int unitExponent = 0;
  if (body.ends_with('W') || body.ends_with('w')) {
    body.remove_suffix(1);
    if (body.ends_with('m')) {
      unitExponent = -3;
      body.remove_suffix(1);
    }
  }
  TDecimalNumber number = ScanDecimal(body, {.Sign = true, .Point = true, .Exponent = true});
  if (number.Length == 0 || number.Length != body.size() ||
      (unitExponent != 0 && number.HasExponent))
    throw ENotationError(QuotedText(text) + " is not a power" + PowerForms);
  number.Exponent += unitExponent;
  return PositiveNumber(number, text, "power");
}

}  // namespace

double ResistanceFromText(std::string_view text) { return NearestValue(ReadResistance(text)); }

TExactDecimal ExactResistanceFromText(std::string_view text) {
  return ExactValue(ReadResistance(text));
}

TResistanceRange ResistanceRangeFromText(std::string_view text) {
  const auto [min, max] = ReadResistanceRange(text);
  return {NearestValue(min), NearestValue(max)};
}

TExactResistanceRange ExactResistanceRangeFromText(std::string_view text) {
  const auto [min, max] = ReadResistanceRange(text);
  return {ExactValue(min), ExactValue(max)};
}

double VoltageFromText(std::string_view text) { return NearestValue(ReadVoltage(text)); }

TExactDecimal ExactVoltageFromText(std::string_view text) { return ExactValue(ReadVoltage(text)); }

TExactDecimal ExactPowerFromText(std::string_view text) { return ExactValue(ReadPower(text)); }

TResistanceUnits ResistanceUnitsFromName(std::string_view name) {
  if (name == "si") return TResistanceUnits::Si;
  if (name == "rkm") return TResistanceUnits::Rkm;
  if (name == "plain") return TResistanceUnits::Plain;
  throw ENotationError(QuotedText(name) + " is not a notation: write si, rkm or plain");
}

namespace {

// The prefixes from 10^-3 to 10^12 in steps of 1000: the SI letters, then RKM's.
constexpr std::string_view SiPrefixes[] = {"m", "", "k", "M", "G", "T"};
constexpr char RkmLetters[] = {'m', 'R', 'k', 'M', 'G', 'T'};
constexpr int FirstPrefixExponent = -3;
constexpr int LastPrefixExponent = 14;  // the decade of the first digit below 1000 T

}  // namespace

void AppendResistanceText(std::string& text, double value, TResistanceUnits units) {
  const TDoubleDigits digits = ShortestDigits(value);
  const int decade = digits.Exponent;
  if (units == TResistanceUnits::Plain || decade < FirstPrefixExponent ||
      decade > LastPrefixExponent) {
    AppendShortestText(text, value);
    return;
  }
  // The group of 1000 the first digit falls in: 0 for milli, 1 for units, ... 5 for tera.
  const auto group = static_cast<std::size_t>((decade - FirstPrefixExponent) / 3);
  const int groupExponent = FirstPrefixExponent + 3 * static_cast<int>(group);
  if (units == TResistanceUnits::Si) {
    AppendPositional(text, digits, decade - groupExponent, '.', true);
    text += SiPrefixes[group];
    return;
  }
  // RKM: from 0.1 up to 1 the units letter leads ("R47"), below 0.1 the milli letter.
  if (decade == -1) {
    AppendPositional(text, digits, decade, 'R', false);
    return;
  }
  // An integer takes the letter at its end ("100R", "10k").
  if (!AppendPositional(text, digits, decade - groupExponent, RkmLetters[group], true))
    text += RkmLetters[group];
}

std::string ResistanceToText(double value, TResistanceUnits units) {
  std::string text;
  AppendResistanceText(text, value, units);
  return text;
}

}  // namespace kelvaro
