#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace kelvaro::cli {

// The edits that turn one word into another: a letter inserted, removed or replaced, or two
// neighbouring letters swapped, each one edit; ASCII letters compare regardless of case.
//   "fnd" -> "find" 1,  "fnid" -> "find" 1,  "Find" -> "find" 0,  "serie" -> "series" 1
std::size_t EditDistance(std::string_view from, std::string_view to);

// The first of `words` that the fewest edits turn `word` into, when those are at most
// `maxEdits`; none otherwise.
std::optional<std::string_view> NearestWord(std::string_view word,
                                            std::span<const std::string_view> words,
                                            std::size_t maxEdits);

}  // namespace kelvaro::cli
