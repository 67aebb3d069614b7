#include "listing/stock_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "arithmetic/errors.h"
#include "listing/bom_table.h"
#include "listing/part_options.h"
#include "listing/part_tolerance.h"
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
    throw Exception(QuotedText(text) + " is not a count: write a whole number of parts");
  }
  if (error == std::errc::result_out_of_range || count >= UnlimitedUses) return UnlimitedUses;
  return static_cast<std::uint32_t>(count);
}

std::uint32_t AddCounts(std::uint32_t a, std::uint32_t b) {
  return b >= UnlimitedUses - a ? UnlimitedUses : a + b;
}

// What the lines of one value state: its count, and the widest tolerance with its text and line.
struct TStockValue {
  std::uint32_t Count = 0;
  std::optional<TExactDecimal> Tolerance;
  std::string ToleranceText;
  std::size_t ToleranceLine = 0;
};

// A tolerance field: a percentage ending in "%".
bool IsToleranceField(std::string_view field) { return field.ends_with('%'); }

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view TooLargeText =
    "it is over 64 MiB; a stock list holds at most 64 MiB and 1,000,000 lines";
constexpr std::string_view TooManyLinesText =
    "it has over 1,000,000 lines; a stock list holds at most 64 MiB and 1,000,000 lines";

}  // namespace

TStockList ParseStockList(std::string_view text, std::string_view sourceName) {
  std::map<double, TStockValue> values;
  TStockList list;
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
    const std::string where = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": ";
    try {
      std::string_view countText;
      std::string_view toleranceText;
      for (std::string_view field = NextWord(line, position); !field.empty();
           field = NextWord(line, position)) {
        std::string_view& slot = IsToleranceField(field) ? toleranceText : countText;
        if (!slot.empty()) {
          throw Exception(QuotedText(line.substr(line.find_first_not_of(WhiteSpace))) +
                          " is not a stock line: write a value and optionally its count and "
                          "its tolerance (4k7 10 1%)");
        }
        slot = field;
      }
      const double value = ResistanceFromText(valueText);
      if (!(MinPartValue <= value && value <= MaxPartValue)) {
        throw Exception(QuotedText(valueText) + " lies beyond " + std::string(PartValueRangeText) +
                        ", the values a part may take");
      }
      const std::uint32_t count = countText.empty() ? UnlimitedUses : CountFromText(countText);
      std::optional<TExactDecimal> tolerance;
      if (!toleranceText.empty()) tolerance = PartToleranceFromText(toleranceText);
      const auto [slot, added] = values.try_emplace(value);
      TStockValue& stated = slot->second;
      stated.Count = added ? count : AddCounts(stated.Count, count);
      if (!tolerance || (stated.Tolerance && *stated.Tolerance == *tolerance)) continue;
      const bool wider = !stated.Tolerance || *stated.Tolerance < *tolerance;
      if (stated.Tolerance) {
        const std::string widest = wider ? std::string(toleranceText) : stated.ToleranceText;
        list.Warnings.push_back(where + std::string(valueText) + " is stated with " +
                                std::string(toleranceText) + " here and " + stated.ToleranceText +
                                " on line " + std::to_string(stated.ToleranceLine) +
                                ": the widest, " + widest + ", is taken");
      }
      if (wider) {
        stated.Tolerance = tolerance;
        stated.ToleranceText = toleranceText;
        stated.ToleranceLine = lineNumber;
      }
    } catch (const Exception& error) {
      throw Exception(where + error.Message());
    }
  }
  list.Parts.reserve(values.size());
  list.Tolerances.reserve(values.size());
  for (const auto& [value, stated] : values) {
    list.Parts.push_back({value, stated.Count});
    list.Tolerances.push_back(stated.Tolerance);
  }
  return list;
}

TStockList ReadStockText(std::string_view text, std::string_view sourceName,
                         const std::optional<std::string>& column) {
  const std::string name(sourceName);
  if (text.size() > MaxStockBytes) throw Exception(name + ": " + std::string(TooLargeText));
  const std::size_t lines = static_cast<std::size_t>(std::ranges::count(text, '\n')) +
                            (text.empty() || text.back() == '\n' ? 0 : 1);
  if (lines > MaxStockLines) throw Exception(name + ": " + std::string(TooManyLinesText));
  if (text.starts_with(Utf8ByteOrderMark)) text.remove_prefix(Utf8ByteOrderMark.size());
  if (std::optional<TStockList> table = ReadBomTable(text, sourceName, column)) return *table;
  if (column) {
    throw Exception("--column " + QuotedText(*column) + ": " + name +
                    " is no table whose header names that column");
  }
  return ParseStockList(text, sourceName);
}

TStockList ReadStockFile(const std::string& path, const std::optional<std::string>& column) {
  const bool standardInput = path == "-";
  const std::string sourceName = standardInput ? "standard input" : path;
  const auto close = [](std::FILE* file) { std::fclose(file); };
  std::unique_ptr<std::FILE, decltype(close)> opened(
      standardInput ? nullptr : std::fopen(path.c_str(), "rb"), close);
  std::FILE* file = standardInput ? stdin : opened.get();
  if (file == nullptr) {
    throw Exception("cannot open the stock file " + QuotedText(path) + ": " + std::strerror(errno));
  }
  // Read in blocks up to one byte beyond the most a stock list may hold, counting lines as they
  // come: a file too large, or an endless device, is refused as soon as that is seen.
  std::string text;
  char block[65536];
  std::size_t read = 0;
  std::size_t lines = 0;
  while ((read = std::fread(block, 1, sizeof block, file)) > 0) {
    text.append(block, std::min(read, MaxStockBytes + 1 - text.size()));
    if (text.size() > MaxStockBytes) {
      throw Exception("cannot read the stock file " + QuotedText(sourceName) + ": " +
                      std::string(TooLargeText));
    }
    lines += static_cast<std::size_t>(std::count(block, block + read, '\n'));
    if (lines > MaxStockLines) {
      throw Exception("cannot read the stock file " + QuotedText(sourceName) + ": " +
                      std::string(TooManyLinesText));
    }
  }
  if (std::ferror(file)) {
    throw Exception("cannot read the stock file " + QuotedText(sourceName) + ": " +
                    std::strerror(errno));
  }
  return ReadStockText(text, sourceName, column);
}

}  // namespace kelvaro
