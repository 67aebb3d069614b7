#pragma once

// The whole-number options' texts: --limit (how many results a listing holds) and --max-new
// (how many distinct new values a result may use).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvaro {

// A whole number of results, decimal digits only ("20", "0"); a number beyond what any list
// holds means all of them. Anything else raises EInputError for --limit (query_input.h):
// "--limit: 'ten' is not a whole number".
std::size_t LimitFromText(std::string_view text);

// A whole number of values, decimal digits only ("0", "2"); a number beyond what a network can
// use (UnlimitedUses and above) is as good as no limit and gives UnlimitedUses. Anything else
// raises EInputError for --max-new: "--max-new: '-1' is not a whole number".
std::uint32_t MaxNewFromText(std::string_view text);

}  // namespace kelvaro
