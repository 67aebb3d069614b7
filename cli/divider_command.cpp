#include "divider_command.h"

#include <string>

#include "listing/divider_listing.h"
#include "messages.h"

namespace kelvaro::cli {

void RunDividerCommand(const TDividerOptions& options, TCheckedOutput& output) {
  const TDividerListing listing(options);
  for (const std::string& warning : listing.Warnings()) PrintWarning(warning);
  WriteDividerListing(listing, options.Format, output);
}

}  // namespace kelvaro::cli
