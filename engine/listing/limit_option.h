#pragma once

// The --limit option's text: how many results a listing holds.

#include <cstddef>
#include <string_view>

namespace kelvaro {

// A whole number of results, decimal digits only ("20", "0"); a number beyond what any list
// holds means all of them. Anything else raises EInputError for --limit (query_input.h):
// "--limit: 'ten' is not a whole number".
std::size_t LimitFromText(std::string_view text);

}  // namespace kelvaro
