#include "listed_rows.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "listing/listing_summary.h"
#include "listing/record_writer.h"
#include "listing/string_output.h"
#include "listing/tsv_writer.h"
#include "search/divider_search.h"
#include "search/network_search.h"

namespace kelvaro {

TListedRows::TListedRows(std::string tsvText, std::span<const TColumn> columns, std::uint64_t found,
                         std::vector<std::string> warnings)
    : Text(std::move(tsvText)), Found(found), ListedWarnings(std::move(warnings)) {
  for (const TColumn& column : columns) {
    if (!column.JsonOnly) Shown.push_back(column);
  }
  std::size_t start = Text.find('\n') + 1;  // past the heading
  while (start < Text.size()) {
    LineStarts.push_back(start);
    start = Text.find('\n', start) + 1;
  }
  LineStarts.push_back(Text.size());
}

std::string_view TListedRows::Cell(std::size_t row, int column) const {
  std::string_view line(Text.data() + LineStarts[row], LineStarts[row + 1] - LineStarts[row] - 1);
  for (int i = 0; i < column; ++i)
    line.remove_prefix(std::min(line.find('\t'), line.size() - 1) + 1);
  return line.substr(0, line.find('\t'));
}

namespace {

// How many rows are written between two looks at a stop request. Each row's text carries its
// guaranteed range, evaluated exactly, so that 4096 rows took up to a tenth of a second; a stop
// asked while the rows' text is made is answered within milliseconds (bench/networks_timing).
constexpr std::size_t RowsBetweenStops = 256;

// The one place where the window runs a search: every result goes to onResult, in order; the
// search reports to and stops through `hooks`.
template <typename TSink>
void Search(const TFindListing& listing, TSearchHooks hooks, TSink&& onResult) {
  FindNetworks(listing.Query(), onResult, std::move(hooks));
}

template <typename TSink>
void Search(const TDividerListing& listing, TSearchHooks hooks, TSink&& onResult) {
  FindDividers(listing.Query(), onResult, std::move(hooks));
}

// A listing of the N best is refused, as the command refuses it, when its rows would hold numbers
// beyond the range of doubles: find's from the count found, before the first result; divider's
// from the pairs held, once found. A whole window was checked as its request was read.
void CheckWhenFound(const TFindListing& listing, TSearchHooks& hooks) {
  const std::size_t limit = listing.Query().Limit;
  if (limit == 0) return;
  hooks.Found = [&listing, limit](std::uint64_t found) {
    listing.CheckColumns(std::min<std::uint64_t>(found, limit));
  };
}
void CheckWhenFound(const TDividerListing&, TSearchHooks&) {}
void CheckHeld(const TFindListing&, std::span<const TNetworkResult>) {}
void CheckHeld(const TDividerListing& listing, std::span<const TDividerResult> held) {
  if (listing.Query().Limit != 0) listing.CheckColumns(held);
}

// What writes a listing's records: find's keep the texts that repeat from row to row.
TFindRecords Records(const TFindListing& listing) { return TFindRecords(listing); }
const TDividerListing& Records(const TDividerListing& listing) { return listing; }

// A listing's rows: its results (at most MaxShownRows, in order) and their TSV text. TListing is
// TFindListing or TDividerListing, TResult its search's result.
template <typename TListing, typename TResult>
class TRowsOf : public TListedRows {
 public:
  TRowsOf(std::shared_ptr<const TListing> listing, std::vector<TResult> results,
          std::uint64_t found, std::string text, std::vector<std::string> warnings)
      : TListedRows(std::move(text), listing->Columns(), found, std::move(warnings)),
        Listing(std::move(listing)),
        Results(std::move(results)) {}

  void Write(TFormat format, TTextOutput& output,
             std::span<const std::size_t> rows) const override {
    WriteListing(format, output, Listing->Columns(), [&](auto& writer) {
      decltype(auto) records = Records(*Listing);
      for (const std::size_t row : rows) records.Write(writer, Results[row]);
    });
  }

  void WriteAll(TFormat format, TTextOutput& output, TSearchControl& control) const override {
    if (FoundCount() == Results.size()) {
      WriteListing(format, output, Listing->Columns(), [&](auto& writer) {
        decltype(auto) records = Records(*Listing);
        for (std::size_t row = 0; row < Results.size(); ++row) {
          if (row % RowsBetweenStops == 0) {
            control.StopIfRequested();
            control.SetProgress(static_cast<double>(row) / static_cast<double>(Results.size()));
          }
          records.Write(writer, Results[row]);
        }
      });
      return;
    }
    // The search's phases fill the first share of the bar, the rows written of those it found
    // before the rest. A whole window listed in passes works through its phases again between
    // them: the bar follows the rows once the first is written.
    control.SetProgress(0.0);
    std::uint64_t written = 0;
    TSearchHooks hooks = control.Hooks();
    hooks.Progress = [&control, &written](double done) {
      if (written == 0) control.SetProgress(done * SearchShareOfSave);
    };
    const auto found = static_cast<double>(FoundCount());
    WriteListing(format, output, Listing->Columns(), [&](auto& writer) {
      decltype(auto) records = Records(*Listing);
      Search(*Listing, std::move(hooks), [&](const TResult& result) {
        records.Write(writer, result);
        if (++written % RowsBetweenStops == 0) {
          control.SetProgress(SearchShareOfSave +
                              (1 - SearchShareOfSave) *
                                  std::min(static_cast<double>(written) / found, 1.0));
        }
      });
    });
  }

 protected:
  const TListing& TheListing() const { return *Listing; }
  const TResult& Result(std::size_t row) const { return Results[row]; }

 private:
  std::shared_ptr<const TListing> Listing;
  std::vector<TResult> Results;
};

class TFindRows final : public TRowsOf<TFindListing, TNetworkResult> {
 public:
  using TRowsOf::TRowsOf;

  TSchematic Schematic(std::size_t row) const override {
    return TSchematic(Result(row).Network.Topology);
  }
  std::string SchematicText(std::size_t row) const override {
    return TheListing().NetworkText(Result(row));
  }
  std::string Details(std::size_t row) const override { return TheListing().Details(Result(row)); }
};

class TDividerRows final : public TRowsOf<TDividerListing, TDividerResult> {
 public:
  using TRowsOf::TRowsOf;

  TSchematic Schematic(std::size_t row) const override {
    return TSchematic(Result(row).Upper.Topology, Result(row).Lower.Topology);
  }
  std::string SchematicText(std::size_t row) const override {
    return "r1 " + TheListing().UpperText(Result(row)) + ", r2 " +
           TheListing().LowerText(Result(row));
  }
  std::string Details(std::size_t row) const override { return TheListing().Details(Result(row)); }
};

// Runs the search, holds its first MaxShownRows results and their TSV text.
template <typename TRows, typename TListing, typename TResult>
std::shared_ptr<const TListedRows> List(std::shared_ptr<const TListing> listing,
                                        TSearchControl& control) {
  std::vector<TResult> results;
  std::uint64_t found = 0;
  TListingSummary summary;
  control.SetProgress(-1.0);
  TSearchHooks hooks = control.Hooks();
  // A whole window listed in passes works through its phases again for each pass: the bar keeps
  // the farthest it got rather than fall back.
  hooks.Progress = [&control](double done) {
    if (done > control.Progress()) control.SetProgress(done);
  };
  CheckWhenFound(*listing, hooks);
  Search(*listing, std::move(hooks), [&](const TResult& result) {
    if (results.size() < MaxShownRows) results.push_back(result);
    ++found;
    summary.Add(result.ErrorPercent);
  });
  CheckHeld(*listing, results);
  TStringOutput text;
  WriteListing(TFormat::Tsv, text, listing->Columns(), [&](auto& writer) {
    decltype(auto) records = Records(*listing);
    for (std::size_t row = 0; row < results.size(); ++row) {
      if (row % RowsBetweenStops == 0) control.StopIfRequested();
      records.Write(writer, results[row]);
    }
  });
  std::vector<std::string> warnings;
  if (std::optional<std::string> poor = listing->PoorAnswerWarning(summary))
    warnings.push_back(std::move(*poor));
  return std::make_shared<const TRows>(std::move(listing), std::move(results), found, text.Take(),
                                       std::move(warnings));
}

}  // namespace

std::shared_ptr<const TListedRows> ListFind(std::shared_ptr<const TFindListing> listing,
                                            TSearchControl& control) {
  return List<TFindRows, TFindListing, TNetworkResult>(std::move(listing), control);
}

std::shared_ptr<const TListedRows> ListDivider(std::shared_ptr<const TDividerListing> listing,
                                               TSearchControl& control) {
  return List<TDividerRows, TDividerListing, TDividerResult>(std::move(listing), control);
}

}  // namespace kelvaro
