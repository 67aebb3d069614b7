#include "tolerance_option.h"

#include "decimal_text.h"
#include "errors.h"

namespace kelvaro::cli {

std::optional<TToleranceWindow> ToleranceWindowFromText(
    const std::optional<std::string>& toleranceText, double target, std::string_view targetText) {
  if (!toleranceText) return std::nullopt;
  const double percent = PercentFromText(*toleranceText);
  if (percent < 0) throw Exception("'" + *toleranceText + "' is not a tolerance: it is negative");
  try {
    return PercentWindow(target, percent);
  } catch (const EOverflow&) {
    throw Exception("a tolerance of " + *toleranceText + " around " + std::string(targetText) +
                    " reaches beyond the range of numbers");
  }
}

}  // namespace kelvaro::cli
