#include "search/admission.h"

#include <algorithm>

#include "search/error_bound.h"

namespace kelvaro {

TToleranceWindow AdmittedRange(double target, const std::optional<TToleranceWindow>& window,
                               double bound) {
  TToleranceWindow range = ValuesWithinError(target, bound);
  if (window) {
    range.Lower = std::max(range.Lower, window->Lower);
    range.Upper = std::min(range.Upper, window->Upper);
  }
  return range;
}

}  // namespace kelvaro
