#pragma once

// The listing layer's formats: a search writes its results as kelvaro-cli writes them
// (TNetworkSearch::Write, TDividerSearch::Write), byte for byte:
//   tsv   one heading line, then one line per result, fields separated by tabs
//   csv   RFC 4180: a heading record, records ending in CR LF, quoted where needed
//   json  one array of objects, one object a line, numbers and booleans as they stand
// and names its results' fields as the command's JSON keys (JsonKeys()).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvaro::api {

enum class TFormat : std::uint8_t { Tsv, Csv, Json };

// "tsv", "csv" or "json"; any other name is refused with --format's message.
TFormat FormatFromName(std::string_view name);

// A number of results as --limit reads it: decimal digits only, a number beyond any list meaning
// all of them ("20"; "ten" and "-1" are refused with --limit's message).
std::size_t LimitFromText(std::string_view text);

}  // namespace kelvaro::api
