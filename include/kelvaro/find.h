#pragma once

// kelvaro-cli find as a library: the networks of one to four parts nearest a target resistance,
// or every network within a tolerance of it, exact and complete.
//
//   kelvaro::api::TFindOptions options;
//   options.Target = "4k7";
//   options.Tolerance = "0.1";
//   options.Parts.Series = "E96";
//   options.Resistors = 3;
//   const kelvaro::api::TNetworkSearch search(options);   // reads and checks every option
//   for (const auto& result : search.Run())
//     std::cout << search.NetworkText(result) << " = " << result.Total << '\n';
//
// Ranking: |error| ascending, then fewer parts, then topology in the order of network.h, then the
// parts in evaluation order. Each total is the network's value rounded to a double once; the
// error is (total - target) / target * 100, rounded once. A network appears once: no permutation
// of its parts in its topology is listed again.

#include <kelvaro/listing.h>
#include <kelvaro/network.h>
#include <kelvaro/notation.h>
#include <kelvaro/parts.h>
#include <kelvaro/search_control.h>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::api {

enum class TConnections : std::uint8_t {
  Any,       // every topology
  Series,    // R, R+R, R+R+R, R+R+R+R
  Parallel,  // R, R||R, R||R||R, R||R||R||R
};
enum class TNetworkOrder : std::uint8_t {
  Error,  // the ranking itself
  Value,  // the same chosen networks by total ascending, equal totals in ranking order
  Worst,  // by WorstPercent, then as Error; needs every part's tolerance
  New,    // by the count of new values first (fewest first), then the ranking
};

// "any", "series", "parallel"; "error", "value", "worst", "new": any other name is refused with
// the message of
// --connections or find's --sort.
TConnections ConnectionsFromName(std::string_view name);
TNetworkOrder NetworkOrderFromName(std::string_view name);
std::string_view ConnectionsName(TConnections connections);
std::string_view NetworkOrderName(TNetworkOrder order);

// kelvaro-cli find's operands and options, with its defaults. Texts are read as the command line
// reads them, when the search is made.
struct TFindOptions {
  std::string Target;                    // TARGET, ohms
  std::optional<std::string> Tolerance;  // TOLERANCE, percent; none: the nearest networks
  TPartOptions Parts;
  int Resistors = 2;  // at most this many parts: 1, 2, 3 or 4
  TConnections Connections = TConnections::Any;
  TNetworkOrder Order = TNetworkOrder::Error;  // --sort
  // The N best; 0: every network in the window, which needs a tolerance.
  std::size_t Limit = 20;
  TUnits Units = TUnits::Si;  // of NetworkText
  // Only networks whose whole range (TotalMin..TotalMax) lies inside the window; needs a
  // tolerance and every part's tolerance.
  bool WorstCase = false;
  // The dominated networks too (--all). Without it, a network is left out when a network of a
  // proper sub-multiset of its parts that the same options list is at least as near: by |error|,
  // or by WorstPercent with Order Worst (find 4k7 lists 4.7k, not 1 + 4.7k).
  bool All = false;
};

struct TNetworkResult {
  TNetwork Network;
  double Total = 0.0;         // ohms
  double ErrorPercent = 0.0;  // 0 exactly when Exact
  bool Exact = false;         // Total equals the target
  // The guaranteed range with every part anywhere within its tolerance (rounded outward), and
  // the farther end's distance from the target in percent of it (rounded up); none when a
  // part's tolerance is not known.
  std::optional<double> TotalMin;
  std::optional<double> TotalMax;
  std::optional<double> WorstPercent;
  // WorstPercent to four digits rounded up, as the listing writes it (the double nearest them).
  std::optional<double> WorstPercentShown;
  // With a stock list and a series together: how many distinct values of the series that the
  // stock lacks the network uses (the new column); none otherwise.
  std::optional<int> NewValues;

  friend bool operator==(const TNetworkResult&, const TNetworkResult&) = default;
};

class TNetworkSearch {
 public:
  // Reads the options in the command line's order (the target, the tolerance, the limit, the
  // parts) and chooses the parts; the first that cannot be used raises Exception with the
  // command line's message.
  explicit TNetworkSearch(const TFindOptions& options);
  TNetworkSearch(TNetworkSearch&&) noexcept;
  TNetworkSearch& operator=(TNetworkSearch&&) noexcept;
  ~TNetworkSearch();

  // What the user should be told besides the results: each excluded value that is no part
  // ("--exclude 4k8: not among the parts (E24 over 1..10M)").
  const std::vector<std::string>& Warnings() const;
  // What the user should be told once the results are in, when they are poor (kelvaro-cli's
  // warning after its listing): without a tolerance the nearest more than 1 % from the target
  // ("0.1 is below what three parts from 1..10M can make: 0.333"); with one, none listed and the
  // target beyond what the parts can make. `listed` is every result Run handed over.
  std::optional<std::string> PoorAnswerWarning(std::span<const TNetworkResult> listed) const;
  // The values the networks draw from, ascending; a network's Parts index them.
  std::span<const TPart> Parts() const;

  // The search: hands every result to onResult, in order. Limit N holds N results; Limit 0
  // streams, holding 16 bytes per network of the window until the first result. Raises
  // ESearchStopped when the control stops it, and whatever onResult raises.
  void Run(const std::function<void(const TNetworkResult&)>& onResult,
           const TSearchControl& control = {}) const;
  // The results as a list.
  std::vector<TNetworkResult> Run(const TSearchControl& control = {}) const;

  // A part's value in ohms: Parts()[network.Parts[k]].Value.
  double PartValue(const TNetwork& network, int k) const;
  // The network column: "(10k || 15k) + 1k" in the options' units.
  std::string NetworkText(const TNetwork& network) const;
  // The series column: for one series the smallest series of its family holding every part
  // ("E6" for 10k + 4.7k from E24); for a union, or a series with a stock list, the fewest of
  // its members that hold the parts needing one ("E24", "E96+E24"); "stock" for a network of
  // stock values only.
  std::string_view SeriesText(const TNetwork& network) const;

  // Whether the parts are a stock list's and a series' together, so that each result has
  // NewValues.
  bool CountsNew() const;
  // The JSON keys of a result, in column order: total, error_percent, exact, topology, network,
  // series, new (only when CountsNew(), or withNew), parts, total_min, total_max, worst_percent.
  std::vector<std::string_view> JsonKeys() const { return JsonKeys(CountsNew()); }
  static std::vector<std::string_view> JsonKeys(bool withNew);

  // Runs the search and writes its results to `out` exactly as kelvaro-cli find writes them to
  // its standard output (warnings are the caller's to show).
  void Write(TFormat format, std::ostream& out, const TSearchControl& control = {}) const;

 private:
  struct TState;
  std::unique_ptr<TState> State;
};

}  // namespace kelvaro::api
