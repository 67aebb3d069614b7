// The network search of find.h over the engine's find listing (listing/find_listing.h).

#include <kelvaro/find.h>

#include <memory>
#include <ostream>

#include "face.h"
#include "listing/find_listing.h"
#include "listing/output_format.h"
#include "stream_output.h"

namespace kelvaro::api {
namespace {

// The face's defaults are the command line's (listing/option_defaults.h).
static_assert(TFindOptions{}.Resistors == kelvaro::DefaultResistors);
static_assert(TFindOptions{}.Limit == kelvaro::DefaultLimit);
static_assert(static_cast<int>(TFindOptions{}.Connections) ==
              static_cast<int>(kelvaro::DefaultConnections));
static_assert(static_cast<int>(TFindOptions{}.Order) ==
              static_cast<int>(kelvaro::DefaultNetworkOrder));
static_assert(
    static_cast<int>(TConnections::Parallel) == static_cast<int>(kelvaro::TConnections::Parallel) &&
    static_cast<int>(TNetworkOrder::Worst) == static_cast<int>(kelvaro::TNetworkOrder::Worst) &&
    static_cast<int>(TNetworkOrder::New) == static_cast<int>(kelvaro::TNetworkOrder::New));

kelvaro::TFindRequest EngineRequest(const TFindOptions& options) {
  kelvaro::TFindRequest request;
  request.Parts = EnginePartOptions(options.Parts);
  request.Resistors =
      ChoiceOf("--resistors", kelvaro::ResistorCounts, std::to_string(options.Resistors));
  request.TargetText = options.Target;
  request.ToleranceText = options.Tolerance;
  request.Connections = static_cast<kelvaro::TConnections>(options.Connections);
  request.Order = static_cast<kelvaro::TNetworkOrder>(options.Order);
  request.Limit = options.Limit;
  request.Units = EngineUnits(options.Units);
  request.WorstCase = options.WorstCase;
  request.ListDominated = options.All;
  return request;
}

}  // namespace

struct TNetworkSearch::TState {
  explicit TState(const kelvaro::TFindRequest& request)
      : Listing(request), Parts(FaceParts(Listing.Query().Parts)) {}

  kelvaro::TNetworkResult EngineResult(const TNetwork& network) const {
    return {EngineNetwork(network), 0.0, 0.0, false};
  }

  // The one call of the search: each result converted and handed on once the control lets it.
  void Run(const std::function<void(const kelvaro::TNetworkResult&)>& onResult,
           const TSearchControl& control) const {
    Translated([&] {
      kelvaro::FindNetworks(
          Listing.Query(),
          [&](const kelvaro::TNetworkResult& result) {
            if (control.StopRequested && control.StopRequested()) throw ESearchStopped();
            onResult(result);
          },
          EngineHooks(control));
    });
  }

  const kelvaro::TFindListing Listing;
  const std::vector<TPart> Parts;
};

TConnections ConnectionsFromName(std::string_view name) {
  return static_cast<TConnections>(ChoiceOf("--connections", kelvaro::ConnectionNames, name));
}

TNetworkOrder NetworkOrderFromName(std::string_view name) {
  return static_cast<TNetworkOrder>(ChoiceOf("--sort", kelvaro::NetworkOrderNames, name));
}

std::string_view ConnectionsName(TConnections connections) {
  return ChoiceName(kelvaro::ConnectionNames, static_cast<kelvaro::TConnections>(connections));
}

std::string_view NetworkOrderName(TNetworkOrder order) {
  return ChoiceName(kelvaro::NetworkOrderNames, static_cast<kelvaro::TNetworkOrder>(order));
}

TNetworkSearch::TNetworkSearch(const TFindOptions& options) {
  const kelvaro::TFindRequest request = EngineRequest(options);
  State = Translated([&] { return std::make_unique<TState>(request); });
}

TNetworkSearch::TNetworkSearch(TNetworkSearch&&) noexcept = default;
TNetworkSearch& TNetworkSearch::operator=(TNetworkSearch&&) noexcept = default;
TNetworkSearch::~TNetworkSearch() = default;

const std::vector<std::string>& TNetworkSearch::Warnings() const {
  return State->Listing.Warnings();
}

std::optional<std::string> TNetworkSearch::PoorAnswerWarning(
    std::span<const TNetworkResult> listed) const {
  kelvaro::TListingSummary summary;
  for (const TNetworkResult& result : listed) summary.Add(result.ErrorPercent);
  return Translated([&] { return State->Listing.PoorAnswerWarning(summary); });
}

std::span<const TPart> TNetworkSearch::Parts() const { return State->Parts; }

void TNetworkSearch::Run(const std::function<void(const TNetworkResult&)>& onResult,
                         const TSearchControl& control) const {
  State->Run(
      [&](const kelvaro::TNetworkResult& result) {
        TNetworkResult face{FaceNetwork(result.Network),
                            result.Total,
                            result.ErrorPercent,
                            result.Exact,
                            std::nullopt,
                            std::nullopt,
                            std::nullopt,
                            std::nullopt,
                            std::nullopt};
        if (State->Listing.CountsNew()) face.NewValues = State->Listing.NewValues(result);
        if (const auto bounds = State->Listing.Bounds(result)) {
          face.TotalMin = bounds->TotalMin;
          face.TotalMax = bounds->TotalMax;
          face.WorstPercent = bounds->WorstPercent;
          face.WorstPercentShown = bounds->WorstPercentShown;
        }
        onResult(face);
      },
      control);
}

std::vector<TNetworkResult> TNetworkSearch::Run(const TSearchControl& control) const {
  std::vector<TNetworkResult> results;
  Run([&](const TNetworkResult& result) { results.push_back(result); }, control);
  return results;
}

double TNetworkSearch::PartValue(const TNetwork& network, int k) const {
  return State->Parts[network.Parts[static_cast<std::size_t>(k)]].Value;
}

std::string TNetworkSearch::NetworkText(const TNetwork& network) const {
  return State->Listing.NetworkText(State->EngineResult(network));
}

std::string_view TNetworkSearch::SeriesText(const TNetwork& network) const {
  return State->Listing.SeriesText(State->EngineResult(network));
}

bool TNetworkSearch::CountsNew() const { return State->Listing.CountsNew(); }

std::vector<std::string_view> TNetworkSearch::JsonKeys(bool withNew) {
  std::vector<std::string_view> keys;
  for (const kelvaro::TColumn& column : kelvaro::TFindListing::Columns(withNew)) {
    const std::string_view key = column.JsonArray.empty() ? column.Name : column.JsonArray;
    if (keys.empty() || keys.back() != key) keys.push_back(key);
  }
  return keys;
}

void TNetworkSearch::Write(TFormat format, std::ostream& out, const TSearchControl& control) const {
  TStreamOutput output(out);
  kelvaro::WriteListing(EngineFormat(format), output, State->Listing.Columns(), [&](auto& writer) {
    kelvaro::TFindRecords records(State->Listing);
    State->Run([&](const kelvaro::TNetworkResult& result) { records.Write(writer, result); },
               control);
  });
  output.Flush();
}

}  // namespace kelvaro::api
