#include "listing/stock_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "arithmetic/errors.h"
#include "listing/part_options.h"
#include "notation/resistance_text.h"

namespace kelvaro {
namespace {

constexpr std::string_view WhiteSpace = " \t\r";

// The next word of a line from `position`, which moves past it; empty at the end.
std::string_view NextWord(std::string_view line, std::size_t& position) {
  const std::size_t begin = line.find_first_not_of(WhiteSpace, position);
  if (begin == std::string_view::npos) {
    position = line.size();
    return {};
  }
  const std::size_t end = std::min(line.find_first_of(WhiteSpace, begin), line.size());
  position = end;
  return line.substr(begin, end - begin);
}

// A count: decimal digits only. Counts beyond what a network can use are as good as no limit.
std::uint32_t CountFromText(std::string_view text) {
  std::uint64_t count = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, count);
  if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
    throw Exception("'" + std::string(text) + "' is not a count: write a whole number of parts");
  }
  if (error == std::errc::result_out_of_range || count >= UnlimitedUses) return UnlimitedUses;
  return static_cast<std::uint32_t>(count);
}

std::uint32_t AddCounts(std::uint32_t a, std::uint32_t b) {
  return b >= UnlimitedUses - a ? UnlimitedUses : a + b;
}

}  // namespace

std::vector<TPart> ParseStockList(std::string_view text, std::string_view sourceName) {
  std::map<double, std::uint32_t> counts;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t lineEnd = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, lineEnd);
    text.remove_prefix(std::min(lineEnd + 1, text.size()));
    line = line.substr(0, std::min(line.find('#'), line.size()));

    std::size_t position = 0;
    const std::string_view valueText = NextWord(line, position);
    if (valueText.empty()) continue;
    const std::string_view countText = NextWord(line, position);
    try {
      if (!NextWord(line, position).empty()) {
        throw Exception("'" + std::string(line.substr(line.find_first_not_of(WhiteSpace))) +
                        "' is not a stock line: write a value and optionally its count");
      }
      const double value = ResistanceFromText(valueText);
      if (!(MinPartValue <= value && value <= MaxPartValue)) {
        throw Exception("'" + std::string(valueText) + "' lies beyond " +
                        std::string(PartValueRangeText) + ", the values a part may take");
      }
      const std::uint32_t count = countText.empty() ? UnlimitedUses : CountFromText(countText);
      const auto [slot, added] = counts.try_emplace(value, count);
      if (!added) slot->second = AddCounts(slot->second, count);
    } catch (const Exception& error) {
      throw Exception(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                      error.Message());
    }
  }
  std::vector<TPart> parts;
  parts.reserve(counts.size());
  for (const auto& [value, count] : counts) parts.push_back({value, count});
  return parts;
}

std::vector<TPart> ReadStockFile(const std::string& path) {
  const bool standardInput = path == "-";
  const std::string sourceName = standardInput ? "standard input" : path;
  const auto close = [](std::FILE* file) { std::fclose(file); };
  std::unique_ptr<std::FILE, decltype(close)> opened(
      standardInput ? nullptr : std::fopen(path.c_str(), "rb"), close);
  std::FILE* file = standardInput ? stdin : opened.get();
  if (file == nullptr) {
    throw Exception("cannot open the stock file '" + path + "': " + std::strerror(errno));
  }
  std::string text;
  char block[65536];
  std::size_t read = 0;
  while ((read = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, read);
  if (std::ferror(file)) {
    throw Exception("cannot read the stock file '" + sourceName + "': " + std::strerror(errno));
  }
  return ParseStockList(text, sourceName);
}

}  // namespace kelvaro
