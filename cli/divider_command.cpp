#include "divider_command.h"

#include <optional>
#include <string>

#include "listing/divider_listing.h"
#include "listing_format.h"
#include "messages.h"

namespace kelvaro::cli {

void RunDividerCommand(const TDividerOptions& options, TCheckedOutput& output) {
  const TDividerListing listing(options);
  for (const std::string& warning : listing.Warnings()) PrintWarning(warning);
  // Shown while the search runs and the listing is written; erased before anything else is.
  TProgressLine progress("divider", "legs");
  output.SetProgressLine(&progress);
  TListingSummary summary;
  try {
    summary = WriteDividerListing(listing, ListingFormat(options.Format, stdout), output,
                                  progress.Hooks());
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
