#pragma once

// The network search: the networks of one to three parts nearest a target, or every network
// inside a tolerance window, exact and complete.
//
// Input (TNetworkQuery):
//   Parts          the values to draw from: ascending, distinct doubles (ohms) from MinPartValue
//                  to MaxPartValue, at most MaxPartValues of them, each with the most times one
//                  network may use it (UnlimitedUses for a series; a stock file's count, may be 0).
//   MaxResistors   1, 2 or 3: networks of at most that many parts.
//   Connections    Any: all seven topologies; Series: R, R+R, R+R+R; Parallel: R, R||R, R||R||R.
//   Target         ohms, positive finite.
//   Window         optional (PercentWindow in tolerance_window.h forms it from a percentage):
//                  only networks with Lower <= total <= Upper.
//   Limit          N > 0: the N best networks by the ranking below, or fewer where fewer exist;
//                  0: every network inside the window (a window is then required).
//   Order          Error: the ranking itself. Value: the same chosen networks by total
//                  ascending, equal totals in ranking order.
// Ranking: |error| ascending, then fewer parts, then topology in the order of network.h, then the
// parts in evaluation order compared lexicographically.
//
// Each result is a network once (see network.h for the one order of its parts), its stored total,
// its error (ErrorPercent: (total - target) / target * 100, rounded once) and whether the total
// equals the target exactly. Equal values may repeat within a network (200 || 200) as far as the
// value's uses allow. A network whose total or error exceeds the double range is never listed.
//
// Limit N costs memory for N results only. Limit 0 streams: results are handed over one at a time
// in order, and until the first one the search holds a 16-byte key per listed network, nothing
// more (the order is known only once the whole window has been seen).
//
// A query that breaks the rules above raises EQueryError, an Exception whose message is for the
// user (a stock list may hold a value out of range, or too many values).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "arithmetic/errors.h"
#include "arithmetic/tolerance_window.h"
#include "search/network.h"

namespace kelvaro {

inline constexpr std::uint32_t UnlimitedUses = std::numeric_limits<std::uint32_t>::max();
// The most part values a query may hold: a listed network is kept as three 20-bit indices.
inline constexpr std::size_t MaxPartValues = std::size_t{1} << 20;
// The range of a part value in ohms: far beyond any resistor, and narrow enough that the double
// arithmetic steering the search never leaves the normal double range.
inline constexpr double MinPartValue = 1e-100;
inline constexpr double MaxPartValue = 1e100;

class EQueryError : public Exception {
 public:
  using Exception::Exception;
};

struct TPart {
  double Value = 0.0;  // ohms
  std::uint32_t MaxUses = UnlimitedUses;
};

enum class TConnections : std::uint8_t { Any, Series, Parallel };
enum class TNetworkOrder : std::uint8_t { Error, Value };

struct TNetworkQuery {
  std::span<const TPart> Parts;
  int MaxResistors = 2;
  TConnections Connections = TConnections::Any;
  double Target = 0.0;
  std::optional<TToleranceWindow> Window;
  std::size_t Limit = 20;
  TNetworkOrder Order = TNetworkOrder::Error;
};

struct TNetworkResult {
  TNetwork Network;
  double Total = 0.0;         // ohms, the network's stored total
  double ErrorPercent = 0.0;  // 0 exactly when Exact
  bool Exact = false;         // Total == Target

  friend bool operator==(const TNetworkResult&, const TNetworkResult&) = default;
};

using TNetworkSink = std::function<void(const TNetworkResult&)>;

// Hands every result to onResult, in order.
void FindNetworks(const TNetworkQuery& query, const TNetworkSink& onResult);

// The results as a list (for Limit 0, the whole window is then held as results).
std::vector<TNetworkResult> FindNetworks(const TNetworkQuery& query);

// Raises EQueryError unless the parts are ascending, distinct, from MinPartValue to MaxPartValue
// and no more than maxCount of them.
void CheckParts(std::span<const TPart> parts, std::size_t maxCount);

// Whether a topology takes part in a query with these settings.
bool TopologyAllowed(TTopology topology, int maxResistors, TConnections connections);

}  // namespace kelvaro
