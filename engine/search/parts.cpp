#include "search/parts.h"

#include <string>

namespace kelvaro {

void CheckParts(std::span<const TPart> parts, std::size_t maxCount) {
  if (parts.size() > maxCount) {
    throw EQueryError("more than " + std::to_string(maxCount) + " part values");
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const double value = parts[i].Value;
    if (!(MinPartValue <= value && value <= MaxPartValue)) {
      throw EQueryError("a part value lies outside 1e-100..1e100 ohms");
    }
    if (i > 0 && !(parts[i - 1].Value < value)) {
      throw EQueryError("part values are not ascending and distinct");
    }
  }
}

}  // namespace kelvaro
