#include "find_command.h"

#include <string>

#include "listing/find_listing.h"
#include "messages.h"

namespace kelvaro::cli {

void RunFindCommand(const TFindOptions& options, TCheckedOutput& output) {
  const TFindListing listing(options);
  for (const std::string& warning : listing.Warnings()) PrintWarning(warning);
  WriteFindListing(listing, options.Format, output);
}

}  // namespace kelvaro::cli
