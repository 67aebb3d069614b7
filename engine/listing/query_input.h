#pragma once

// The inputs of a find or divider query that the user writes as text, each an operand or an
// option of kelvaro-cli and a field of the Kelvaro Networks window, and the error that names the
// input a text of it does not read. The message stays the command line's: an option's name goes
// in front of a notation error ("--range: '0' is not a resistance ..."), an operand's message is
// left as it is ("'4.7Q' is not a resistance ...").

#include <cstdint>
#include <string>
#include <string_view>

#include "arithmetic/errors.h"

namespace kelvaro {

enum class TQueryInput : std::uint8_t {
  Target,              // TARGET
  Tolerance,           // TOLERANCE
  Ratio,               // --ratio
  InputVoltage,        // --vin
  ReferenceVoltage,    // --vref
  OutputVoltage,       // --vout
  Impedance,           // --impedance
  Range,               // --range
  Excluded,            // --exclude
  Limit,               // --limit
  PartTolerance,       // --part-tolerance
  MaxNew,              // --max-new
  Series,              // --series
  ReferenceTolerance,  // --vref-tolerance
  MaxPower,            // --max-power
};

// The operand or option as the command line names it: "TARGET", "--range".
std::string_view InputName(TQueryInput input);

// A text of one input that cannot be used; Message() is the command line's message.
class EInputError : public Exception {
 public:
  EInputError(TQueryInput input, const std::string& message) : Exception(message), Of(input) {}
  TQueryInput Input() const { return Of; }

 private:
  TQueryInput Of;
};

// The result of read(), which reads a text of the input. A notation error it raises becomes an
// EInputError naming the input, an option's name put in front of its message.
template <typename TRead>
auto ReadInput(TQueryInput input, TRead read) {
  try {
    return read();
  } catch (const ENotationError& error) {
    const std::string_view name = InputName(input);
    if (name.starts_with("--"))
      throw EInputError(input, std::string(name) + ": " + error.Message());
    throw EInputError(input, error.Message());
  }
}

}  // namespace kelvaro
