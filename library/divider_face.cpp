// The divider search of divider.h over the engine's divider listing (listing/divider_listing.h).

#include <kelvaro/divider.h>

#include <memory>
#include <ostream>

#include "face.h"
#include "listing/divider_listing.h"
#include "listing/output_format.h"
#include "stream_output.h"

namespace kelvaro::api {
namespace {

// The face's defaults are the command line's (listing/option_defaults.h).
static_assert(TDividerOptions{}.Legs == kelvaro::DefaultLegs);
static_assert(TDividerOptions{}.Limit == kelvaro::DefaultLimit);
static_assert(static_cast<int>(TDividerOptions{}.Order) ==
              static_cast<int>(kelvaro::DefaultDividerOrder));
static_assert(static_cast<int>(TDividerOrder::Impedance) ==
                  static_cast<int>(kelvaro::TDividerOrder::Impedance) &&
              static_cast<int>(TDividerOrder::New) ==
                  static_cast<int>(kelvaro::TDividerOrder::New));

kelvaro::TDividerRequest EngineRequest(const TDividerOptions& options) {
  kelvaro::TDividerRequest request;
  request.Parts = EnginePartOptions(options.Parts);
  request.Legs = ChoiceOf("--legs", kelvaro::LegSizes, std::to_string(options.Legs));
  request.RatioText = options.Ratio;
  request.InputVoltageText = options.InputVoltage;
  request.ReferenceVoltageText = options.ReferenceVoltage;
  request.OutputVoltageText = options.OutputVoltage;
  request.ToleranceText = options.Tolerance;
  request.ImpedanceText = options.Impedance;
  request.ReferenceToleranceText = options.ReferenceTolerance;
  request.MaxPowerText = options.MaxPower;
  request.WorstCase = options.WorstCase;
  request.Order = static_cast<kelvaro::TDividerOrder>(options.Order);
  request.Limit = options.Limit;
  request.Units = EngineUnits(options.Units);
  return request;
}

}  // namespace

struct TDividerSearch::TState {
  explicit TState(const kelvaro::TDividerRequest& request)
      : Listing(request), Parts(FaceParts(Listing.Query().Parts)) {}

  // The one call of the search: each result handed on once the control lets it.
  void Run(const std::function<void(const kelvaro::TDividerResult&)>& onResult,
           const TSearchControl& control) const {
    Translated([&] {
      kelvaro::FindDividers(
          Listing.Query(),
          [&](const kelvaro::TDividerResult& result) {
            if (control.StopRequested && control.StopRequested()) throw ESearchStopped();
            onResult(result);
          },
          EngineHooks(control));
    });
  }

  const kelvaro::TDividerListing Listing;
  const std::vector<TPart> Parts;
};

TDividerOrder DividerOrderFromName(std::string_view name) {
  return static_cast<TDividerOrder>(ChoiceOf("--sort", kelvaro::DividerOrderNames, name));
}

std::string_view DividerOrderName(TDividerOrder order) {
  return ChoiceName(kelvaro::DividerOrderNames, static_cast<kelvaro::TDividerOrder>(order));
}

TDividerSearch::TDividerSearch(const TDividerOptions& options) {
  const kelvaro::TDividerRequest request = EngineRequest(options);
  State = Translated([&] { return std::make_unique<TState>(request); });
}

TDividerSearch::TDividerSearch(TDividerSearch&&) noexcept = default;
TDividerSearch& TDividerSearch::operator=(TDividerSearch&&) noexcept = default;
TDividerSearch::~TDividerSearch() = default;

const std::vector<std::string>& TDividerSearch::Warnings() const {
  return State->Listing.Warnings();
}

std::optional<std::string> TDividerSearch::PoorAnswerWarning(
    std::span<const TDividerResult> listed) const {
  kelvaro::TListingSummary summary;
  for (const TDividerResult& result : listed) summary.Add(result.ErrorPercent);
  return Translated([&] { return State->Listing.PoorAnswerWarning(summary); });
}

std::span<const TPart> TDividerSearch::Parts() const { return State->Parts; }

bool TDividerSearch::HasOutputVoltage() const {
  return State->Listing.Source() != kelvaro::TRatioSource::Ratio;
}

void TDividerSearch::Run(const std::function<void(const TDividerResult&)>& onResult,
                         const TSearchControl& control) const {
  State->Run(
      [&](const kelvaro::TDividerResult& result) {
        TDividerResult face{FaceNetwork(result.Upper),
                            FaceNetwork(result.Lower),
                            result.UpperTotal,
                            result.LowerTotal,
                            result.Ratio,
                            result.ErrorPercent,
                            result.Impedance,
                            result.Exact,
                            Translated([&] { return State->Listing.OutputVoltage(result); }),
                            std::nullopt,
                            std::nullopt,
                            std::nullopt,
                            std::nullopt,
                            std::nullopt,
                            std::nullopt,
                            std::nullopt,
                            std::nullopt,
                            std::nullopt};
        if (State->Listing.CountsNew()) face.NewValues = State->Listing.NewValues(result);
        if (const auto power = State->Listing.Power(result)) {
          face.Current = power->Current;
          face.Power = power->Power;
          face.PartPower = power->PartPower;
        }
        if (const auto bounds = State->Listing.Bounds(result)) {
          face.RatioMin = bounds->RatioMin;
          face.RatioMax = bounds->RatioMax;
          face.WorstPercent = bounds->WorstPercentShown;
          face.OutputVoltageMin = bounds->VoutMin;
          face.OutputVoltageMax = bounds->VoutMax;
        }
        onResult(face);
      },
      control);
}

std::vector<TDividerResult> TDividerSearch::Run(const TSearchControl& control) const {
  std::vector<TDividerResult> results;
  Run([&](const TDividerResult& result) { results.push_back(result); }, control);
  return results;
}

double TDividerSearch::PartValue(const TNetwork& leg, int k) const {
  return State->Parts[leg.Parts[static_cast<std::size_t>(k)]].Value;
}

std::string TDividerSearch::LegText(const TNetwork& leg) const {
  kelvaro::TDividerResult result;
  result.Upper = EngineNetwork(leg);
  return State->Listing.UpperText(result);
}

std::string_view DefaultImpedance() { return kelvaro::DefaultImpedanceText; }

bool TDividerSearch::CountsNew() const { return State->Listing.CountsNew(); }

std::vector<std::string_view> TDividerSearch::JsonKeys(bool withOutputVoltage, bool withNew) {
  std::vector<std::string_view> keys;
  for (const kelvaro::TColumn& column : kelvaro::TDividerListing::Columns(
           withOutputVoltage ? kelvaro::TRatioSource::InputVoltage : kelvaro::TRatioSource::Ratio,
           withNew)) {
    const std::string_view key = column.JsonArray.empty() ? column.Name : column.JsonArray;
    if (keys.empty() || keys.back() != key) keys.push_back(key);
  }
  return keys;
}

void TDividerSearch::Write(TFormat format, std::ostream& out, const TSearchControl& control) const {
  TStreamOutput output(out);
  kelvaro::WriteListing(EngineFormat(format), output, State->Listing.Columns(), [&](auto& writer) {
    State->Run([&](const kelvaro::TDividerResult& result) { State->Listing.Write(writer, result); },
               control);
  });
  output.Flush();
}

}  // namespace kelvaro::api
