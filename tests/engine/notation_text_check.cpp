#include "notation_text_check.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <vector>

#include "arithmetic/errors.h"
#include "listing/stock_file.h"
#include "notation/resistance_text.h"
#include "notation/round_trip_text.h"

namespace kelvaro::reference {

namespace {

// Each line of a check's report says what was read and what differs.
void Report(std::string& report, std::string_view what) {
  report += what;
  report += '\n';
}

// A text in a report, quoted, its control bytes as \xNN.
std::string Shown(std::string_view text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string shown = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += Hex[byte >> 4];
      shown += Hex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown += "'";
}

std::string Shown(double value) { return ShortestText(value); }

// The correctly rounded value of a plain decimal text ("47e-1"); 0 or infinity beyond the double
// range. std::strtod reads any number of digits and exponents of any length; the program never
// changes the C locale, so its point is ".".
double DecimalValue(const std::string& decimal) { return std::strtod(decimal.c_str(), nullptr); }

bool AllZero(const std::string& digits) {
  return digits.find_first_not_of("0.") == std::string::npos;
}

// A value from its sign, its mantissa's digits and its decimal text, classified the way the
// readers classify: a sign or a zero mantissa first, then the double range.
TReading Classified(bool negative, const std::string& mantissa, const std::string& decimal) {
  if (negative || AllZero(mantissa)) return {TReadingKind::NotPositive, 0.0};
  const double value = DecimalValue(decimal);
  if (value == 0 || std::isinf(value)) return {TReadingKind::OutOfRange, 0.0};
  return {TReadingKind::Value, value};
}

int PrefixExponent(char letter) {
  switch (letter) {
    case 'm':
      return -3;
    case 'k':
    case 'K':
      return 3;
    case 'M':
      return 6;
    case 'G':
      return 9;
    case 'T':
      return 12;
    default:  // R, r: the units letter of RKM code
      return 0;
  }
}

}  // namespace

TReading ReferenceResistance(std::string_view text) {
  static const std::regex Form(
      "(-?)(?:"
      "((?:\\d+(?:\\.\\d+)?|\\.\\d+))((?:[eE][+-]?\\d+)?)"  // plain: 2 and 3
      "|(\\d+(?:\\.\\d+)?|\\.\\d+)([mkKMGT])"               // SI: 4 and 5
      "|(\\d*)([RrmkKMGT])(\\d*)"                           // RKM: 6, 7 and 8
      ")(?:\xCE\xA9|\xE2\x84\xA6|[oO][hH][mM])?");          // Ω, the ohm sign, ohm
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_match(text.begin(), text.end(), match, Form)) return {TReadingKind::Form, 0.0};
  const bool negative = match[1].length() != 0;
  if (match[2].matched)
    return Classified(negative, match[2].str(), match[2].str() + match[3].str());
  if (match[4].matched)
    return Classified(negative, match[4].str(),
                      match[4].str() + "e" + std::to_string(PrefixExponent(match[5].str()[0])));
  if (match[6].length() + match[8].length() == 0) return {TReadingKind::Form, 0.0};
  const std::string mantissa = (match[6].length() == 0 ? std::string("0") : match[6].str()) + "." +
                               (match[8].length() == 0 ? std::string("0") : match[8].str());
  return Classified(negative, mantissa,
                    mantissa + "e" + std::to_string(PrefixExponent(match[7].str()[0])));
}

TReading ReferenceVoltage(std::string_view text) {
  static const std::regex Form(
      "([+-]?)(?:"
      "((?:\\d+(?:\\.\\d+)?|\\.\\d+))((?:[eE][+-]?\\d+)?)[vV]?"  // plain, optionally V: 2 and 3
      "|(\\d+(?:\\.\\d+)?|\\.\\d+)([mkK])[vV]"                   // mV or kV: 4 and 5
      "|(\\d+)[vV](\\d+)"                                        // V for the point: 6 and 7
      ")");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_match(text.begin(), text.end(), match, Form)) return {TReadingKind::Form, 0.0};
  const bool negative = match[1].str() == "-";
  if (match[2].matched)
    return Classified(negative, match[2].str(), match[2].str() + match[3].str());
  if (match[6].matched) {
    const std::string mantissa = match[6].str() + "." + match[7].str();
    return Classified(negative, mantissa, mantissa);
  }
  return Classified(negative, match[4].str(),
                    match[4].str() + "e" + std::to_string(PrefixExponent(match[5].str()[0])));
}

namespace {

constexpr TResistanceUnits AllUnits[] = {TResistanceUnits::Si, TResistanceUnits::Rkm,
                                         TResistanceUnits::Plain};

// The kind of message a reader raised for `quoted` (the quoted text) reading as `what`; Value when
// the message is of none of the kinds.
TReadingKind MessageKind(const std::string& message, const std::string& quoted,
                         const std::string& what) {
  if (message == quoted + " is beyond the range of numbers") return TReadingKind::OutOfRange;
  if (message == quoted + " is not a " + what + ": a " + what + " is greater than zero")
    return TReadingKind::NotPositive;
  if (message == quoted + " is not a range: its MIN is greater than its MAX")
    return TReadingKind::Reversed;
  if (message.starts_with(quoted + " is not a " + what + ": write")) return TReadingKind::Form;
  return TReadingKind::Value;
}

const char* KindName(TReadingKind kind) {
  switch (kind) {
    case TReadingKind::Value:
      return "a value";
    case TReadingKind::Form:
      return "not of the form";
    case TReadingKind::NotPositive:
      return "not greater than zero";
    case TReadingKind::OutOfRange:
      return "beyond the range of numbers";
    case TReadingKind::Reversed:
      return "a reversed range";
  }
  return "";
}

// A reader's result: the value, or the kind of its message (Value when the kind is unknown).
template <typename Result>
struct TOutcome {
  std::optional<Result> Read;
  TReadingKind Kind = TReadingKind::Value;
  std::string Message;
};

template <typename Read>
auto Outcome(Read read, const std::string& quoted, const std::string& what) {
  TOutcome<decltype(read())> outcome;
  try {
    outcome.Read = read();
  } catch (const ENotationError& error) {
    outcome.Message = error.Message();
    outcome.Kind = MessageKind(outcome.Message, quoted, what);
  }
  return outcome;
}

// The reader's outcome against the reference's: the same kind, and for a value the same double.
void CompareReading(std::string& report, const char* reader, std::string_view text,
                    const TOutcome<double>& outcome, const TReading& expected) {
  if (outcome.Read) {
    if (expected.Kind != TReadingKind::Value)
      Report(report, std::string(reader) + " reads " + Shown(text) + " as " + Shown(*outcome.Read) +
                         "; the grammar says " + KindName(expected.Kind));
    else if (std::bit_cast<std::uint64_t>(*outcome.Read) !=
             std::bit_cast<std::uint64_t>(expected.Value))
      Report(report, std::string(reader) + " reads " + Shown(text) + " as " + Shown(*outcome.Read) +
                         ", not " + Shown(expected.Value));
  } else if (outcome.Kind != expected.Kind) {
    Report(report, std::string(reader) + " rejects " + Shown(text) + " with \"" + outcome.Message +
                       "\"; the grammar says " + KindName(expected.Kind));
  }
}

void CheckResistance(std::string& report, std::string_view text) {
  const auto outcome =
      Outcome([&] { return ResistanceFromText(text); }, QuotedText(text), "resistance");
  if (text.size() <= ReferenceLengthLimit)
    CompareReading(report, "ResistanceFromText", text, outcome, ReferenceResistance(text));
  if (!outcome.Read) return;
  const double value = *outcome.Read;
  for (const TResistanceUnits units : AllUnits) {
    const std::string written = ResistanceToText(value, units);
    const auto again =
        Outcome([&] { return ResistanceFromText(written); }, QuotedText(written), "resistance");
    CompareReading(report, "ResistanceFromText", written, again, {TReadingKind::Value, value});
    // The writer keeps to the grammar, not only to what the reader takes.
    const TReading grammar = ReferenceResistance(written);
    if (grammar.Kind != TReadingKind::Value ||
        std::bit_cast<std::uint64_t>(grammar.Value) != std::bit_cast<std::uint64_t>(value))
      Report(report, "ResistanceToText writes " + Shown(written) + " for " + Shown(value) +
                         ", which the grammar reads as " +
                         (grammar.Kind == TReadingKind::Value ? Shown(grammar.Value)
                                                              : KindName(grammar.Kind)));
  }
}

void CheckRange(std::string& report, std::string_view text) {
  const std::string quoted = Shown(text);
  const auto outcome =
      Outcome([&] { return ResistanceRangeFromText(text); }, QuotedText(text), "range");
  if (text.size() <= ReferenceLengthLimit) {
    // MIN..MAX split at the first "..", both ends there and MAX not beginning with a point
    // ("1...10" is no range).
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos || dots == 0 || dots + 2 == text.size() ||
        text[dots + 2] == '.') {
      if (outcome.Read || outcome.Kind != TReadingKind::Form)
        Report(report, "ResistanceRangeFromText takes " + quoted + " for a range, with \"" +
                           outcome.Message + "\"");
    } else {
      const std::string_view ends[] = {text.substr(0, dots), text.substr(dots + 2)};
      const TReading min = ReferenceResistance(ends[0]);
      const TReading max = ReferenceResistance(ends[1]);
      // A rejected end is reported as the resistance it is not.
      const std::string_view failed = min.Kind != TReadingKind::Value   ? ends[0]
                                      : max.Kind != TReadingKind::Value ? ends[1]
                                                                        : "";
      const TReadingKind expected = min.Kind != TReadingKind::Value   ? min.Kind
                                    : max.Kind != TReadingKind::Value ? max.Kind
                                    : min.Value > max.Value           ? TReadingKind::Reversed
                                                                      : TReadingKind::Value;
      if (expected == TReadingKind::Value) {
        if (!outcome.Read ||
            std::bit_cast<std::uint64_t>(outcome.Read->Min) !=
                std::bit_cast<std::uint64_t>(min.Value) ||
            std::bit_cast<std::uint64_t>(outcome.Read->Max) !=
                std::bit_cast<std::uint64_t>(max.Value))
          Report(report, "ResistanceRangeFromText does not read " + quoted + " as " +
                             Shown(min.Value) + ".." + Shown(max.Value) + " (\"" + outcome.Message +
                             "\")");
      } else if (expected == TReadingKind::Reversed) {
        if (outcome.Read || outcome.Kind != TReadingKind::Reversed)
          Report(report, "ResistanceRangeFromText does not find " + quoted + " reversed");
      } else if (outcome.Read ||
                 MessageKind(outcome.Message, QuotedText(failed), "resistance") != expected) {
        Report(report, "ResistanceRangeFromText does not reject " + quoted + " for its end " +
                           Shown(failed) + " being " + KindName(expected) + " (\"" +
                           outcome.Message + "\")");
      }
    }
  }
  if (!outcome.Read) return;
  if (!(outcome.Read->Min > 0 && outcome.Read->Min <= outcome.Read->Max &&
        std::isfinite(outcome.Read->Max)))
    Report(report, "ResistanceRangeFromText reads " + quoted + " as " + Shown(outcome.Read->Min) +
                       ".." + Shown(outcome.Read->Max));
  for (const TResistanceUnits units : AllUnits) {
    const std::string written = ResistanceToText(outcome.Read->Min, units) + ".." +
                                ResistanceToText(outcome.Read->Max, units);
    const auto again =
        Outcome([&] { return ResistanceRangeFromText(written); }, QuotedText(written), "range");
    if (!again.Read || again.Read->Min != outcome.Read->Min || again.Read->Max != outcome.Read->Max)
      Report(report, "ResistanceRangeFromText does not read its range " + quoted + " back from " +
                         Shown(written) + " (\"" + again.Message + "\")");
  }
}

void CheckVoltage(std::string& report, std::string_view text) {
  const auto outcome = Outcome([&] { return VoltageFromText(text); }, QuotedText(text), "voltage");
  if (text.size() <= ReferenceLengthLimit)
    CompareReading(report, "VoltageFromText", text, outcome, ReferenceVoltage(text));
  if (!outcome.Read) return;
  for (const std::string& written :
       {ShortestText(*outcome.Read), ShortestText(*outcome.Read) + "V"}) {
    const auto again =
        Outcome([&] { return VoltageFromText(written); }, QuotedText(written), "voltage");
    CompareReading(report, "VoltageFromText", written, again, {TReadingKind::Value, *outcome.Read});
  }
}

// The stock list by the plain way: lines, a comment from "#", words between spaces, tabs and CRs;
// each line's value by the reference reading and within the part values, its count digits only
// (counts from UnlimitedUses up are unlimited), counts of one value added. Nothing when a value is
// too long for the reference.
struct TStockReading {
  std::size_t FailingLine = 0;  // 0 when the list reads
  std::map<double, std::uint32_t> Counts;
};

std::optional<TStockReading> ReferenceStock(std::string_view text) {
  TStockReading reading;
  std::size_t lineNumber = 0;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    ++lineNumber;
    line = line.substr(0, std::min(line.find('#'), line.size()));
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t wordEnd = std::min(line.find_first_of(" \t\r", at), line.size());
      if (wordEnd > at) words.push_back(line.substr(at, wordEnd - at));
      at = wordEnd + 1;
    }
    if (words.empty()) continue;
    if (words[0].size() > ReferenceLengthLimit) return std::nullopt;
    // A tolerance field, in either place after the value: the reference knows the plain ones
    // below 100 % (one or two digits, up to three decimals) and judges no other.
    std::size_t tolerances = 0;
    for (std::size_t at = 1; at < words.size(); ++at) {
      if (!words[at].ends_with('%')) continue;
      const std::string_view number = words[at].substr(0, words[at].size() - 1);
      const std::size_t point = std::min(number.find('.'), number.size());
      const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
      };
      if (point > 2 || !digits(number.substr(0, point)) ||
          (point < number.size() &&
           (number.size() - point - 1 > 3 || !digits(number.substr(point + 1)))))
        return std::nullopt;
      ++tolerances;
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(at--));
    }
    const TReading value =
        words.size() <= 2 && tolerances <= 1 ? ReferenceResistance(words[0]) : TReading{};
    bool counted = true;
    std::uint64_t count = UnlimitedUses;
    if (words.size() == 2) {
      count = 0;
      for (const char digit : words[1]) {
        counted = counted && digit >= '0' && digit <= '9';
        count = std::min<std::uint64_t>(count * 10 + static_cast<std::uint64_t>(digit - '0'),
                                        UnlimitedUses);
      }
    }
    if (value.Kind != TReadingKind::Value || !counted ||
        !(MinPartValue <= value.Value && value.Value <= MaxPartValue)) {
      reading.FailingLine = lineNumber;
      return reading;
    }
    const auto [slot, added] =
        reading.Counts.try_emplace(value.Value, static_cast<std::uint32_t>(count));
    if (!added)
      slot->second = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(std::uint64_t{slot->second} + count, UnlimitedUses));
  }
  return reading;
}

std::string PartsText(const std::vector<TPart>& parts) {
  std::string text;
  for (const TPart& part : parts)
    text += ShortestText(part.Value) + "x" +
            (part.MaxUses == UnlimitedUses ? std::string("any") : std::to_string(part.MaxUses)) +
            " ";
  return text;
}

// The parts written back as a stock list in one notation, each notation with line ends and spacing
// of its own: SI with a space and "\n", RKM with a tab, a comment and CR LF, plain with two spaces.
std::string StockListText(const std::vector<TPart>& parts, TResistanceUnits units) {
  std::string text;
  for (const TPart& part : parts) {
    text += ResistanceToText(part.Value, units);
    if (part.MaxUses != UnlimitedUses)
      text += (units == TResistanceUnits::Rkm     ? "\t"
               : units == TResistanceUnits::Plain ? "  "
                                                  : " ") +
              std::to_string(part.MaxUses);
    text += units == TResistanceUnits::Rkm ? " # kept\r\n" : "\n";
  }
  return text;
}

void CheckStockList(std::string& report, std::string_view text) {
  std::optional<std::vector<TPart>> parts;
  std::string message;
  try {
    parts = ParseStockList(text, "fuzz").Parts;
  } catch (const Exception& error) {
    message = error.Message();
  }
  if (const std::optional<TStockReading> expected = ReferenceStock(text)) {
    if (expected->FailingLine != 0) {
      const std::string prefix = "fuzz:" + std::to_string(expected->FailingLine) + ": ";
      if (parts || !message.starts_with(prefix))
        Report(report, "ParseStockList does not reject " + Shown(text) + " at its line " +
                           std::to_string(expected->FailingLine) + " (\"" + message + "\")");
    } else if (!parts) {
      Report(report, "ParseStockList rejects " + Shown(text) + " (\"" + message + "\")");
    } else {
      std::vector<TPart> listed;
      for (const auto& [value, count] : expected->Counts) listed.push_back({value, count});
      if (PartsText(*parts) != PartsText(listed))
        Report(report, "ParseStockList reads " + Shown(text) + " as " + PartsText(*parts) +
                           ", not " + PartsText(listed));
    }
  }
  if (!parts) return;
  for (std::size_t i = 0; i < parts->size(); ++i)
    if (!(MinPartValue <= (*parts)[i].Value && (*parts)[i].Value <= MaxPartValue) ||
        (i > 0 && !((*parts)[i - 1].Value < (*parts)[i].Value)))
      Report(report, "ParseStockList's parts of " + Shown(text) + " are not ascending values " +
                         "of parts: " + PartsText(*parts));
  for (const TResistanceUnits units : AllUnits) {
    const std::string written = StockListText(*parts, units);
    try {
      const std::vector<TPart> again = ParseStockList(written, "written").Parts;
      if (PartsText(again) != PartsText(*parts))
        Report(report, "ParseStockList reads the written list " + Shown(written) + " as " +
                           PartsText(again) + ", not " + PartsText(*parts));
    } catch (const Exception& error) {
      Report(report, "ParseStockList rejects the written list " + Shown(written) + " (\"" +
                         error.Message() + "\")");
    }
  }
}

}  // namespace

std::string CheckNotationFromText(std::string_view text) {
  std::string report;
  CheckResistance(report, text);
  CheckRange(report, text);
  CheckVoltage(report, text);
  CheckStockList(report, text);
  return report;
}

}  // namespace kelvaro::reference
