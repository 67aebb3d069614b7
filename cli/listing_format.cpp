#include "listing_format.h"

#include "listing/option_choices.h"
#include "standard_streams.h"

namespace kelvaro::cli {

TFormat ListingFormat(const std::optional<TFormat>& asked, std::FILE* stream) {
  if (asked) return *asked;
  return IsTerminal(stream) ? DefaultTerminalFormat : DefaultFormat;
}

}  // namespace kelvaro::cli
