#pragma once

// What the face's sources share: the one road from the engine's exceptions to the face's, and the
// conversions between the face's plain types and the engine's.

#include <kelvaro/error.h>
#include <kelvaro/listing.h>
#include <kelvaro/network.h>
#include <kelvaro/notation.h>
#include <kelvaro/parts.h>
#include <kelvaro/search_control.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "arithmetic/errors.h"
#include "listing/option_choices.h"
#include "listing/part_options.h"
#include "notation/resistance_text.h"
#include "search/network.h"
#include "search/network_search.h"
#include "search/search_hooks.h"

namespace kelvaro::api {

// The result of body(); an engine exception it raises becomes an Exception with the same
// message, a search the hooks stopped ESearchStopped. The face's own exceptions (ESearchStopped)
// pass as they are.
template <typename TBody>
auto Translated(TBody&& body) {
  try {
    return body();
  } catch (const kelvaro::ESearchCancelled&) {
    throw ESearchStopped();
  } catch (const kelvaro::Exception& error) {
    throw Exception(error.Message());
  }
}

// The engine's hooks of a search control: its progress and its stop request, asked in the
// sweeps as well as between results.
inline kelvaro::TSearchHooks EngineHooks(const TSearchControl& control) {
  return {control.Progress, control.StopRequested};
}

// The name of a choice, as the command line writes it.
template <typename T, std::size_t Count>
std::string_view ChoiceName(const std::array<kelvaro::TChoice<T>, Count>& choices, T choice) {
  for (const auto& [choiceName, value] : choices) {
    if (value == choice) return choiceName;
  }
  return {};
}

// The choice a name stands for, or an Exception with the command line's message for the option:
//   "--connections: 'star' is not any, series or parallel".
template <typename T, std::size_t Count>
T ChoiceOf(std::string_view option, const std::array<kelvaro::TChoice<T>, Count>& choices,
           std::string_view name) {
  for (const auto& [choiceName, value] : choices) {
    if (choiceName == name) return value;
  }
  throw Exception(std::string(option) + ": " +
                  kelvaro::NotAChoiceText(name, std::span<const kelvaro::TChoice<T>>(choices)));
}

inline kelvaro::TResistanceUnits EngineUnits(TUnits units) {
  switch (units) {
    case TUnits::Si:
      return kelvaro::TResistanceUnits::Si;
    case TUnits::Rkm:
      return kelvaro::TResistanceUnits::Rkm;
    case TUnits::Plain:
      break;
  }
  return kelvaro::TResistanceUnits::Plain;
}

inline kelvaro::TFormat EngineFormat(TFormat format) {
  return static_cast<kelvaro::TFormat>(format);
}

// The engine's part options of the face's: the series name read as --series reads it, a stock
// list's lines joined into its text. Raises Exception for a wrong series name, before anything
// else is read, as the command line's parser does.
kelvaro::TPartOptions EnginePartOptions(const TPartOptions& options);

// The face's parts of the engine's.
std::vector<TPart> FaceParts(std::span<const kelvaro::TPart> parts);

// A network of the engine in the face's terms, and back: both name the parts by their indices
// into the search's parts.
TNetwork FaceNetwork(const kelvaro::TNetwork& network);
kelvaro::TNetwork EngineNetwork(const TNetwork& network);

}  // namespace kelvaro::api
