#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "arithmetic/tolerance_window.h"

namespace kelvaro {

// The window of a TOLERANCE operand (percent, "1", "0.5", "1%") around a target; none without
// the operand. A text that is no percentage, a negative tolerance or a window beyond the range of
// numbers raises EInputError naming the tolerance; the message names the target as `targetText`.
std::optional<TToleranceWindow> ToleranceWindowFromText(
    const std::optional<std::string>& toleranceText, double target, std::string_view targetText);

}  // namespace kelvaro
