#pragma once

// The readers of the command line's notations (resistance, range, voltage, stock list) against a
// reading of the same grammar by regular expressions, and against the writers: every value read is
// written in each notation and must read back as the same double. The notation fuzzer runs the
// check on every input; the corpus test replays the inputs kept in fuzz/corpus/notation_from_text.

#include <string>
#include <string_view>

namespace kelvaro::reference {

// What a text is under the grammar, as the reader's result or the first part of its message says:
// a value, or not of the form, not greater than zero, beyond the range of doubles (or rounding to
// zero), or a range whose MIN is greater than its MAX.
enum class TReadingKind { Value, Form, NotPositive, OutOfRange, Reversed };

struct TReading {
  TReadingKind Kind = TReadingKind::Form;
  double Value = 0.0;
};

// The reference readings, by regular expressions and the correctly rounded reading of the decimal
// text they describe (std::strtod). A regular expression match costs stack in proportion to the
// text's length, so these take texts of up to ReferenceLengthLimit bytes; CheckNotationFromText
// compares longer ones only with the writers.
inline constexpr std::size_t ReferenceLengthLimit = 256;
TReading ReferenceResistance(std::string_view text);
TReading ReferenceVoltage(std::string_view text);

// The whole check of one text: ResistanceFromText, ResistanceRangeFromText, VoltageFromText and
// ParseStockList on it, each against the reference (acceptance, the value bit for bit, the kind of
// message) and each value read written back and read again. Empty when all agree, else what
// differs.
std::string CheckNotationFromText(std::string_view text);

}  // namespace kelvaro::reference
