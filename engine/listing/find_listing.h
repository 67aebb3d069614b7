#pragma once

// find's listing: a query of kelvaro-cli find as its texts and choices (every option but
// --format), read into the network search's query, and each result written as a record of
// find's columns. kelvaro-cli find and the Kelvaro Networks window both list through it, so the
// window's rows are the command's, byte for byte.
//
//   const TFindListing listing(request);             // reads the texts, chooses the parts
//   WriteFindListing(listing, TFormat::Tsv, output);  // the search, then every record
// or, for a caller that holds results of FindNetworks(listing.Query(), ...) itself:
//   TFindRecords records(listing);
//   WriteListing(format, output, listing.Columns(), [&](auto& writer) {
//     for (const TNetworkResult& result : held) records.Write(writer, result);
//   });

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/tolerance_window.h"
#include "listing/answer_reach.h"
#include "listing/listing_summary.h"
#include "listing/network_text.h"
#include "listing/option_choices.h"
#include "listing/output_format.h"
#include "listing/part_list.h"
#include "listing/part_options.h"
#include "listing/record_columns.h"
#include "listing/record_writer.h"
#include "listing/repeated_texts.h"
#include "listing/series_column.h"
#include "notation/resistance_text.h"
#include "notation/round_trip_text.h"
#include "search/network_bounds.h"
#include "search/network_search.h"

namespace kelvaro {

struct TFindRequest {
  std::string TargetText;                    // ohms, in resistance notation
  std::optional<std::string> ToleranceText;  // percent; none: the nearest networks
  TPartOptions Parts;
  int Resistors = DefaultResistors;
  TConnections Connections = DefaultConnections;
  TNetworkOrder Order = DefaultNetworkOrder;
  std::size_t Limit = DefaultLimit;  // 0: every network in the window, which needs a tolerance
  TResistanceUnits Units = DefaultUnits;
  // Only networks whose whole guaranteed range lies inside the window; needs a tolerance.
  bool WorstCase = false;
  // The dominated networks too (--all): those a network of fewer of their parts is at least as
  // near as (network_search.h).
  bool ListDominated = false;
};

// Why a request for every network in the window without a tolerance is refused.
inline constexpr std::string_view FindWholeWindowMessage =
    "--limit 0 lists every network in the window: give a TOLERANCE";
// Why --worst-case without a tolerance is refused.
inline constexpr std::string_view WorstCaseWindowMessage =
    "--worst-case lists networks whose whole range lies inside the window: give a TOLERANCE";

class TFindListing {
 public:
  // Reads the request in the command line's order: the target, the tolerance, the limit, the
  // parts. Raises EInputError for an input that cannot be used (its message the command line's),
  // kelvaro::Exception for the rest (a stock file, no part left).
  // --sort worst and --worst-case with a part of unknown tolerance raise kelvaro::Exception
  // naming the parts.
  explicit TFindListing(const TFindRequest& request);
  // Query() points into the listing's own part list.
  TFindListing(const TFindListing&) = delete;
  TFindListing& operator=(const TFindListing&) = delete;

  // total, error_percent, exact (JSON only), topology, network, series, new (with a stock list
  // and a series together), r1, r2, r3, r4, total_min, total_max, worst_percent.
  std::span<const TColumn> Columns() const { return Columns(CountsNew()); }
  static std::span<const TColumn> Columns(bool countsNew);
  // Whether the parts hold new values beside a stock list's, and so the rows a new column.
  bool CountsNew() const { return PartList.Stock && PartList.Series.has_value(); }

  // What the user should be told besides the rows: each excluded value that is not a part.
  const std::vector<std::string>& Warnings() const { return PartList.Warnings; }
  const TNetworkQuery& Query() const { return SearchQuery; }
  // A result's guaranteed range (network_bounds.h); none when a part's tolerance is not known.
  std::optional<TNetworkBounds> Bounds(const TNetworkResult& result) const {
    return Corners.Bounds(result.Network);
  }

  // The network column's text of a result: "(10k || 15k) + 1k".
  std::string NetworkText(const TNetworkResult& result) const;
  // The series column's text of a result (series_column.h): "E6" for 10k + 4.7k from E24, "E24"
  // for it from E96+E24, "stock" for a stock list's network.
  std::string_view SeriesText(const TNetworkResult& result) const {
    return Series.Text(result.Network.Topology, LabelsOf(result.Network, Labels.Get()));
  }
  // The new column's number of a result: how many distinct new values it uses.
  int NewValues(const TNetworkResult& result) const {
    return NewValueCount(result.Network.Topology, LabelsOf(result.Network, Labels.Get()));
  }
  // What the rounded texts of a row stand for, one line each: the printed total's every digit,
  // the tolerance window's bounds when there is one, the error to every digit that reads back.
  //   total 4705.882352941176804... Ω
  //   window 4653 .. 4747 Ω
  //   error 0.1251... %
  std::string Details(const TNetworkResult& result) const;
  // Raises kelvaro::Exception, naming the column, when a search of the N best found fewer than N
  // (`found`) while networks of the parts may lie so far from the target that their error_percent
  // leaves the range of doubles (a tiny target beside huge parts): such networks can be neither
  // ranked nor listed, so the listing is refused before its first line rather than left short.
  void CheckColumns(std::uint64_t found) const;
  // The warning the listing deserves once written (answer_reach.h), none when its answer is not
  // poor: without a tolerance, when the nearest network is more than PoorAnswerPercent from the
  // target (naming the reach of the parts); with one, when nothing was listed and the target lies
  // outside that reach (an empty window inside it is no fault). A few searches for one network,
  // only when the answer is poor.
  std::optional<std::string> PoorAnswerWarning(const TListingSummary& summary) const;

 private:
  friend class TFindRecords;

  double Target;
  std::optional<TToleranceWindow> Window;
  TPartList PartList;
  TPartLabelsOnce Labels;
  TPartCorners Corners;
  std::optional<TExactWindow> WorstCaseWindow;
  TSeriesColumn Series;
  TNetworkQuery SearchQuery;
  TReachWords Reach;
};

// Writes results as records of find's columns, keeping the texts that repeat from one record to
// the next (one object per listing written).
class TFindRecords {
 public:
  explicit TFindRecords(const TFindListing& listing)
      : Listing(listing), Labels(listing.Labels.Get()), CountsNew(listing.CountsNew()) {}

  template <RecordWriter TWriter>
  void Write(TWriter& writer, const TNetworkResult& result) {
    const TTopology topology = result.Network.Topology;
    const TNetworkLabels parts = LabelsOf(result.Network, Labels);
    WriteField(writer, Total.Text(result.Total));
    WriteField(writer, Error.Text(result.ErrorPercent));
    WriteField(writer, result.Exact ? "true" : "false");
    WriteField(writer, TopologyText(topology));
    AppendNetworkText(writer.BeginField(), topology, parts);
    writer.EndField();
    WriteField(writer, Listing.Series.Text(topology, parts));
    if (CountsNew) {
      const char count = static_cast<char>('0' + NewValueCount(topology, parts));
      WriteField(writer, std::string_view(&count, 1));
    }
    for (const TPartLabel* part : parts)
      WriteField(writer, part ? std::string_view(part->Plain) : "");
    if (const std::optional<TNetworkBounds> bounds = Listing.Bounds(result)) {
      WriteField(writer, TotalMin.Text(bounds->TotalMin));
      WriteField(writer, TotalMax.Text(bounds->TotalMax));
      WriteField(writer, Worst.Text(bounds->WorstPercentShown));
    } else {
      // Unknown: an empty field, JSON's null.
      for (int field = 0; field < 3; ++field) WriteField(writer, "");
    }
    writer.EndRecord();
  }

 private:
  const TFindListing& Listing;
  const TPartLabels& Labels;
  bool CountsNew;
  TRepeatedNumber Total{AppendShortestText};
  TErrorTexts Error;
  TRepeatedNumber TotalMin{AppendShortestText};
  TRepeatedNumber TotalMax{AppendShortestText};
  TRepeatedNumber Worst{AppendErrorPercentText};
};

// The whole listing: the search's every result, in order, as records of the format; the hooks
// follow the search (search_hooks.h). Returns what was listed.
TListingSummary WriteFindListing(const TFindListing& listing, TFormat format, TTextOutput& output,
                                 const TSearchHooks& hooks = {});

}  // namespace kelvaro
