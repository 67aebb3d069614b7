#include "nearest_word.h"

#include <algorithm>
#include <vector>

namespace kelvaro::cli {
namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::size_t EditDistance(std::string_view from, std::string_view to) {
  // distance[i][j]: the edits from the first i letters of `from` to the first j of `to`, with a
  // swap of neighbours counted once (the optimal string alignment distance).
  const std::size_t columns = to.size() + 1;
  std::vector<std::size_t> distance((from.size() + 1) * columns);
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& {
    return distance[i * columns + j];
  };
  for (std::size_t i = 0; i <= from.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= to.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const bool same = Folded(from[i - 1]) == Folded(to[j - 1]);
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (same ? 0 : 1)});
      if (i > 1 && j > 1 && Folded(from[i - 1]) == Folded(to[j - 2]) &&
          Folded(from[i - 2]) == Folded(to[j - 1])) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(from.size(), to.size());
}

std::optional<std::string_view> NearestWord(std::string_view word,
                                            std::span<const std::string_view> words,
                                            std::size_t maxEdits) {
  std::optional<std::string_view> nearest;
  std::size_t fewest = maxEdits + 1;
  for (const std::string_view candidate : words) {
    const std::size_t edits = EditDistance(word, candidate);
    if (edits < fewest) {
      fewest = edits;
      nearest = candidate;
    }
  }
  return nearest;
}

}  // namespace kelvaro::cli
