#pragma once

// kelvaro-cli divider as a library: pairs of legs whose ratio r2 / (r1 + r2) is nearest a
// target, or every pair within a tolerance of it, exact and complete. r1 is the upper leg (input
// to output), r2 the lower leg (output to ground); each leg is one part, or two in series or in
// parallel. The target is a ratio, Vout / Vin, or Vref / Vout (a regulator's feedback divider).
//
//   kelvaro::api::TDividerOptions options;
//   options.ReferenceVoltage = "0.8";
//   options.OutputVoltage = "3.3";
//   options.Parts.Series = "E96";
//   const kelvaro::api::TDividerSearch search(options);
//   for (const auto& pair : search.Run())
//     std::cout << search.LegText(pair.Upper) << " / " << search.LegText(pair.Lower) << '\n';
//
// Ranking: |error| ascending, then fewer parts in both legs together, then r1 + r2 ascending,
// then r1 and then r2 by topology and parts. A part's uses limit both legs together.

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

enum class TDividerOrder : std::uint8_t {
  Error,      // the ranking itself
  Impedance,  // the same chosen pairs by r1 + r2 ascending, equal impedances in ranking order
  New,        // by the count of new values first (fewest first), then the ranking
};

// "error" or "impedance"; any other name is refused with divider's --sort message.
TDividerOrder DividerOrderFromName(std::string_view name);
std::string_view DividerOrderName(TDividerOrder order);

// kelvaro-cli divider's operands and options, with its defaults. The ratio is asked in one of
// three ways: Ratio alone; InputVoltage and OutputVoltage; ReferenceVoltage and OutputVoltage.
struct TDividerOptions {
  std::optional<std::string> Ratio;             // --ratio, between 0 and 1
  std::optional<std::string> InputVoltage;      // --vin, volts
  std::optional<std::string> ReferenceVoltage;  // --vref, volts
  std::optional<std::string> OutputVoltage;     // --vout, volts
  std::optional<std::string> Tolerance;         // TOLERANCE, percent of the ratio
  std::optional<std::string> Impedance;         // --impedance MIN..MAX: bounds on r1 + r2, ohms
  // --vref-tolerance, percent: the reference's accuracy, which widens each pair's guaranteed
  // range of Vout (OutputVoltageMin, OutputVoltageMax, WorstPercent); needs ReferenceVoltage.
  std::optional<std::string> ReferenceTolerance;
  // --max-power, watts ("0.25", "250mW"): only pairs whose hottest part dissipates at most this
  // (PartPower, decided exactly); needs voltages.
  std::optional<std::string> MaxPower;
  // --worst-case: only pairs whose whole guaranteed range (of the ratio, or of Vout with voltages)
  // lies inside the tolerance, decided exactly; needs a tolerance and every part's tolerance.
  bool WorstCase = false;
  TPartOptions Parts;
  int Legs = 1;                                // the most parts of a leg: 1 or 2
  TDividerOrder Order = TDividerOrder::Error;  // --sort
  // The N best; 0: every pair in the window, which needs a tolerance.
  std::size_t Limit = 20;
  TUnits Units = TUnits::Si;  // of LegText
};

// The bounds on r1 + r2 without an impedance, as the command line's help states them ("1k..1M");
// an impedance of "any" sets none.
std::string_view DefaultImpedance();

struct TDividerResult {
  TNetwork Upper;             // r1
  TNetwork Lower;             // r2
  double UpperTotal = 0.0;    // ohms, r1's real value rounded once
  double LowerTotal = 0.0;    // ohms, r2's real value rounded once
  double Ratio = 0.0;         // r2 / (r1 + r2) of the legs' real values, rounded once
  double ErrorPercent = 0.0;  // of the real ratio, rounded once; 0 exactly when Exact
  double Impedance = 0.0;     // ohms, r1 + r2 of the real values, rounded once
  bool Exact = false;         // the real ratio equals the target
  // Volts: Vin * ratio, or Vref / ratio, of the real ratio, rounded once; none when the target is
  // a ratio.
  std::optional<double> OutputVoltage;
  // The guaranteed range with every part anywhere within its tolerance: the least ratio (r1 high,
  // r2 low) rounded down, the greatest rounded up, the farther of them from the target in percent
  // of it (of Vout with a reference voltage) to four digits rounded up, and Vout's least and
  // greatest with a voltage; none when a part's tolerance is not known.
  std::optional<double> RatioMin;
  std::optional<double> RatioMax;
  std::optional<double> WorstPercent;
  std::optional<double> OutputVoltageMin;
  std::optional<double> OutputVoltageMax;
  // With a voltage: the current through r1 + r2 (Vin, or Vout with a reference, over r1 + r2),
  // the pair's power, the hottest part's power; from the nominal values, each rounded once.
  std::optional<double> Current;
  std::optional<double> Power;
  std::optional<double> PartPower;
  // With a stock list and a series together: how many distinct values of the series that the
  // stock lacks both legs use (the new column); none otherwise.
  std::optional<int> NewValues;

  friend bool operator==(const TDividerResult&, const TDividerResult&) = default;
};

class TDividerSearch {
 public:
  // Reads the options in the command line's order (the ratio, the tolerance, the impedance, the
  // limit, the parts) and chooses the parts; the first that cannot be used raises Exception with
  // the command line's message.
  explicit TDividerSearch(const TDividerOptions& options);
  TDividerSearch(TDividerSearch&&) noexcept;
  TDividerSearch& operator=(TDividerSearch&&) noexcept;
  ~TDividerSearch();

  const std::vector<std::string>& Warnings() const;
  // What the user should be told once the results are in, when they are poor (kelvaro-cli's
  // warning after its listing): without a tolerance the nearest more than 1 % from the target
  // ("0.1 is below what three parts from 1..10M can make: 0.333"); with one, none listed and the
  // target beyond what the parts can make. `listed` is every result Run handed over.
  std::optional<std::string> PoorAnswerWarning(std::span<const TDividerResult> listed) const;
  std::span<const TPart> Parts() const;
  // Whether the ratio was asked by voltages, so that each result has an OutputVoltage.
  bool HasOutputVoltage() const;
  // Whether the parts are a stock list's and a series' together, so that each result has
  // NewValues.
  bool CountsNew() const;

  // The search: hands every result to onResult, in order. Limit 0 streams, holding 24 bytes per
  // pair of the window until the first result. Raises ESearchStopped when the control stops it,
  // and whatever onResult raises.
  void Run(const std::function<void(const TDividerResult&)>& onResult,
           const TSearchControl& control = {}) const;
  std::vector<TDividerResult> Run(const TSearchControl& control = {}) const;

  double PartValue(const TNetwork& leg, int k) const;
  // The r1 or r2 column: "10k + 1k" in the options' units.
  std::string LegText(const TNetwork& leg) const;

  // The JSON keys of a result, in column order: ratio, error_percent, exact, r1, r2, r1_total,
  // r2_total, impedance, new, vout, ratio_min, ratio_max, worst_percent, vout_min, vout_max,
  // r1_parts, r2_parts; new only when CountsNew() (or withNew), the vout keys only when
  // HasOutputVoltage() (or withOutputVoltage).
  std::vector<std::string_view> JsonKeys() const {
    return JsonKeys(HasOutputVoltage(), CountsNew());
  }
  static std::vector<std::string_view> JsonKeys(bool withOutputVoltage, bool withNew = false);

  // Runs the search and writes its results to `out` exactly as kelvaro-cli divider writes them.
  void Write(TFormat format, std::ostream& out, const TSearchControl& control = {}) const;

 private:
  struct TState;
  std::unique_ptr<TState> State;
};

}  // namespace kelvaro::api
