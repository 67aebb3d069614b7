#include "listing/tolerance_option.h"

#include "arithmetic/errors.h"
#include "listing/query_input.h"
#include "notation/notation_decimal.h"

namespace kelvaro {

std::optional<TToleranceWindow> ToleranceWindowFromText(
    const std::optional<std::string>& toleranceText, double target, std::string_view targetText) {
  if (!toleranceText) return std::nullopt;
  const double percent =
      ReadInput(TQueryInput::Tolerance, [&] { return PercentFromText(*toleranceText); });
  if (percent < 0) {
    throw EInputError(TQueryInput::Tolerance,
                      "'" + *toleranceText + "' is not a tolerance: it is negative");
  }
  try {
    return PercentWindow(target, percent);
  } catch (const EOverflow&) {
    throw EInputError(TQueryInput::Tolerance, "a tolerance of " + *toleranceText + " around " +
                                                  std::string(targetText) +
                                                  " reaches beyond the range of numbers");
  }
}

}  // namespace kelvaro
