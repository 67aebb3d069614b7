#include "find_command.h"

#include <optional>
#include <string>

#include "listing/find_listing.h"
#include "listing_format.h"
#include "messages.h"

namespace kelvaro::cli {

void RunFindCommand(const TFindOptions& options, TCheckedOutput& output) {
  const TFindListing listing(options);
  for (const std::string& warning : listing.Warnings()) PrintWarning(warning);
  // Shown while the search runs and the listing is written; erased before anything else is.
  TProgressLine progress("find", "");
  output.SetProgressLine(&progress);
  TListingSummary summary;
  try {
    summary =
        WriteFindListing(listing, ListingFormat(options.Format, stdout), output, progress.Hooks());
    output.Flush();
  } catch (...) {
    output.SetProgressLine(nullptr);
    throw;
  }
  output.SetProgressLine(nullptr);
  // After the listing, which a terminal shows above it.
  if (const std::optional<std::string> warning = listing.PoorAnswerWarning(summary))
    PrintWarning(*warning);
}

}  // namespace kelvaro::cli
