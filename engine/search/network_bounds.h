#pragma once

// The guaranteed range of a network built from real parts: each part anywhere within its
// tolerance of its value, the smallest and largest total the network can take, and how far from
// the target the worse end lies.
//
//   total_min      the total with every part at its lowest, value * (1 - t/100), rounded down
//   total_max      the total with every part at its highest, value * (1 + t/100), rounded up
//   worst_percent  max(target - total_min, total_max - target) / target * 100 of the exact
//                  corners, never negative, rounded up; its %.4g text rounded away from zero
//
// Every total is non-decreasing in each of its parts (network_bounds.cpp shows why for each
// topology), so the corners are the range's ends: nothing between them is missed. With one
// tolerance t for every part, the range is exactly [value * (1 - t/100), value * (1 + t/100)]:
// every formula is homogeneous of degree one in its parts.
//
// A part's value is the decimal that its double stands for: the shortest decimal that reads back
// as the double (an E-series value's own digits, a stock value as written to 15 digits). The
// corners are exact rationals (exact_fraction.h), each rounded once, outward.
//
// Cost: a part's corners are a few exact multiplications, formed once per query where many
// networks are ranked by them; a network's bounds then take two exact evaluations and a few
// roundings, only for the networks that are listed or ranked by them.

#include <optional>
#include <span>
#include <vector>

#include "arithmetic/exact_decimal.h"
#include "search/exact_decision.h"
#include "search/exact_fraction.h"
#include "search/network.h"

namespace kelvaro {

struct TNetworkBounds {
  double TotalMin = 0.0;      // ohms, rounded down
  double TotalMax = 0.0;      // ohms, rounded up
  double WorstPercent = 0.0;  // rounded up
  // The worst percent rounded up to four significant digits, as the double nearest that decimal:
  // %.4g writes it as those digits (ErrorPercentText), never below the exact value.
  double WorstPercentShown = 0.0;

  friend bool operator==(const TNetworkBounds&, const TNetworkBounds&) = default;
};

// The exact corner values of each part of a query, and the exact target.
class TPartCorners {
 public:
  // tolerancePercents beside each part: percent of its value, from 0 to below 100; none when the
  // part's tolerance is not known. The spans are not copied: they outlive the object. With
  // `formed`, every part's corners are formed here (a query that ranks or keeps networks by them
  // evaluates many); without, a network's parts' corners are formed when its bounds are asked
  // for (a listing that only writes its rows' bounds). Raises Exception when the spans' sizes
  // differ or a tolerance lies outside that range.
  TPartCorners(std::span<const TPart> parts,
               std::span<const std::optional<TExactDecimal>> tolerancePercents,
               const TExactFraction& target, bool formed = true);

  // Whether every part's tolerance is known.
  bool AllKnown() const { return UnknownCount == 0; }
  const TExactFraction& Target() const { return ExactTarget; }
  // The least known tolerance as a fraction of the value (0.005 for 0.5 %), rounded down; 0 when
  // none is known.
  double LeastTolerance() const { return Least; }
  // The greatest known tolerance as a fraction, rounded up; 0 when none is known.
  double GreatestTolerance() const { return Greatest; }

  // The network's bounds; none when one of its parts has no known tolerance.
  std::optional<TNetworkBounds> Bounds(const TNetwork& network) const;
  // Its worst percent as a ranking by it leads: AboveNearest of the exact value, never below
  // it and within two units of the last place, a non-decreasing function of it (so equal worst
  // percents tie, and a smaller one never ranks after a larger); cheaper than rounding up. The
  // network's parts' tolerances known.
  double WorstPercentLead(const TNetwork& network) const;
  // Its worst percent exactly, for decisions that must tell apart what leads tie. The network's
  // parts' tolerances known.
  TExactFraction WorstPercent(const TNetwork& network) const;
  // Whether the network's whole range lies inside the window, edges inside, decided on the exact
  // corners; false when one of its parts has no known tolerance.
  bool RangeWithin(const TNetwork& network, const TExactWindow& window) const;
  // The network's two exact corners (a divider's leg); false when a part's tolerance is not
  // known.
  bool NetworkCorners(const TNetwork& network, TExactFraction& low, TExactFraction& high) const;

 private:
  struct TCorners {
    TExactFraction Value;
    TExactFraction Low;
    TExactFraction High;
  };

  TCorners PartCorners(TPartIndex part) const;
  TExactFraction ExactWorstPercent(const TExactFraction& low, const TExactFraction& high) const;

  std::span<const TPart> Parts;
  std::span<const std::optional<TExactDecimal>> Percents;
  std::vector<TCorners>
      Formed;  // beside each part when formed; a part of unknown tolerance's unused
  std::size_t UnknownCount = 0;
  TExactFraction ExactTarget;
  double Least = 0.0;
  double Greatest = 0.0;
  // With one tolerance t for every part, a network's corners are its value times 1 - t and
  // 1 + t: one evaluation instead of two.
  bool Uniform = false;
  TExactFraction LowFactor;
  TExactFraction HighFactor;
};

// The exact decimal a part's double stands for: the shortest decimal that reads back as it
// (4700 for 4k7, 0.47 for the double nearest 0.47).
TExactFraction PartDecimal(double value);

// x rounded toward -infinity and toward +infinity, to a double; beyond the double range, the
// infinity NearestDouble gives.
double RoundedDown(const TExactFraction& x);
double RoundedUp(const TExactFraction& x);

// The double after the one nearest x: above x, a non-decreasing function of it.
double AboveNearest(const TExactFraction& x);

// x >= 0 rounded up to four significant digits, as the double nearest that decimal (0 for 0).
double RoundedUpToFourDigits(const TExactFraction& x);

}  // namespace kelvaro
