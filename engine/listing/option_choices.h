#pragma once

// The options of a listing query that take one of a few names (kelvaro-cli's option words, the
// window's choices), each name with what it chooses, and the default of each such option (named
// in listing/option_defaults.h) as the choice it names. A default that names no choice does not
// compile.

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "listing/option_defaults.h"
#include "listing/output_format.h"
#include "notation/resistance_text.h"
#include "search/divider_search.h"
#include "search/network_search.h"

namespace kelvaro {

template <typename T>
using TChoice = std::pair<std::string_view, T>;

// The formats a listing is saved in or handed to a program in (the window, the library), and
// those of kelvaro-cli's --format, which adds the table for reading.
inline constexpr std::array<TChoice<TFormat>, 3> FileFormatNames = {{
    {"tsv", TFormat::Tsv},
    {"csv", TFormat::Csv},
    {"json", TFormat::Json},
}};
inline constexpr std::array<TChoice<TFormat>, 4> FormatNames = {{
    {"table", TFormat::Table},
    {"tsv", TFormat::Tsv},
    {"csv", TFormat::Csv},
    {"json", TFormat::Json},
}};
inline constexpr std::array<TChoice<TConnections>, 3> ConnectionNames = {{
    {"any", TConnections::Any},
    {"series", TConnections::Series},
    {"parallel", TConnections::Parallel},
}};
inline constexpr std::array<TChoice<TNetworkOrder>, 4> NetworkOrderNames = {{
    {"error", TNetworkOrder::Error},
    {"value", TNetworkOrder::Value},
    {"worst", TNetworkOrder::Worst},
    {"new", TNetworkOrder::New},
}};
inline constexpr std::array<TChoice<TDividerOrder>, 3> DividerOrderNames = {{
    {"error", TDividerOrder::Error},
    {"impedance", TDividerOrder::Impedance},
    {"new", TDividerOrder::New},
}};
inline constexpr std::array<TChoice<TResistanceUnits>, 3> UnitsNames = {{
    {"si", TResistanceUnits::Si},
    {"rkm", TResistanceUnits::Rkm},
    {"plain", TResistanceUnits::Plain},
}};
inline constexpr std::array<TChoice<int>, 4> ResistorCounts = {
    {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}}};
inline constexpr std::array<TChoice<int>, 2> LegSizes = {{{"1", 1}, {"2", 2}}};

// The choice `name` stands for; a name that is none of them raises std::invalid_argument (in a
// constant expression, a compile error).
template <typename T, std::size_t Count>
constexpr T ChoiceNamed(const std::array<TChoice<T>, Count>& choices, std::string_view name) {
  for (const auto& [choiceName, value] : choices) {
    if (choiceName == name) return value;
  }
  throw std::invalid_argument("no such choice");
}

// What is wrong with a text that names none of the choices, as kelvaro-cli says it after the
// option's name: "'star' is not any, series or parallel".
template <typename T>
std::string NotAChoiceText(std::string_view text, std::span<const TChoice<T>> choices) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of "'" + std::string(...) here.
  std::string message = "'";
  message += text;
  message += "' is not ";
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) message += i + 1 == choices.size() ? " or " : ", ";
    message += choices[i].first;
  }
  return message;
}

// The format of a listing whose standard output is not a terminal, and of one that is.
inline constexpr TFormat DefaultFormat = ChoiceNamed(FileFormatNames, DefaultFormatName);
inline constexpr TFormat DefaultTerminalFormat =
    ChoiceNamed(FormatNames, DefaultTerminalFormatName);
inline constexpr TResistanceUnits DefaultUnits = ChoiceNamed(UnitsNames, DefaultUnitsName);
inline constexpr TConnections DefaultConnections =
    ChoiceNamed(ConnectionNames, DefaultConnectionsName);
inline constexpr TNetworkOrder DefaultNetworkOrder =
    ChoiceNamed(NetworkOrderNames, DefaultFindSortName);
inline constexpr TDividerOrder DefaultDividerOrder =
    ChoiceNamed(DividerOrderNames, DefaultDividerSortName);
inline constexpr int DefaultResistors = ChoiceNamed(ResistorCounts, DefaultResistorsName);
inline constexpr int DefaultLegs = ChoiceNamed(LegSizes, DefaultLegsName);

}  // namespace kelvaro
