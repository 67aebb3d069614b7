/*
 * Turns the text of a parts table into a stock list. ReadBomTable first settles the separator from
 * the header line, then runs one TRecordReader over the whole text, and the header record fixes
 * which field of the later records holds what. Each row then passes the designator, not-placed and
 * value checks in turn. A row that fails is tallied under one reason, and a row that passes is
 * merged into a map keyed by resistance. The list is filled from that map at the end, so a value
 * stated on several rows comes out once.
 */
#include "listing/bom_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <vector>

#include "arithmetic/errors.h"
#include "listing/part_options.h"
#include "listing/part_tolerance.h"
#include "notation/resistance_text.h"

namespace kelvaro {
namespace {

// Holds the CR, so that trimming also removes what a CR LF line end leaves behind. LF is left out:
// a line end inside a quoted cell does not separate words.
constexpr std::string_view Blanks = " \t\r";
// The order settles ties in SeparatorOf: comma before semicolon before tab.
constexpr std::array<char, 3> Separators = {',', ';', '\t'};

// The result is a view into the caller's text and lives no longer than it. Text of blanks alone
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(Blanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(Blanks) - begin + 1);
}

// Bytes outside A-Z pass unchanged, so UTF-8 signs such as the ohm sign compare byte for byte.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal is given no end for b and would read past a
  // shorter one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// One record of the table and the line it begins on.
struct TRecord {
  std::vector<std::string> Fields;
  std::size_t Line = 0;
};

// Reads records from a text as RFC 4180 has them, fields separated by `separator`: a field in
// double quotes may hold the separator, line ends and "" for a quote; blanks around a field
// are dropped, and a record ends at LF (CR LF too).
class TRecordReader {
 public:
  TRecordReader(std::string_view text, char separator) : Text(text), Separator(separator) {}

  // False comes only once the text is used up, so a line end at the very end adds no record. A
  // blank line does give a record, with one empty field, which callers must pass over. A quote
  // that is never closed runs to the end of the text.
  bool Next(TRecord& record) {
    if (Position >= Text.size()) return false;
    record.Fields.clear();
    record.Line = Line;
    std::string field;
    bool quoted = false;  // the field began with a quote
    bool inQuotes = false;
    const auto endField = [&] {
      // A quoted field keeps the blanks inside its quotes; an unquoted one is trimmed here, which
      // also drops the CR before an LF.
      record.Fields.push_back(quoted ? field : std::string(Trimmed(field)));
      field.clear();
      quoted = false;
    };
    while (Position < Text.size()) {
      const char c = Text[Position++];
      if (inQuotes) {
        if (c == '"') {
          // A doubled quote is told from a closing one by looking one character ahead: the second
          // is consumed and one quote is kept.
          if (Position < Text.size() && Text[Position] == '"') {
            field += '"';
            ++Position;
          } else {
            inQuotes = false;
          }
        } else {
          // Line ends inside quotes count too, so the line numbers of later records stay right;
          // record.Line was set earlier and keeps the line the record begins on.
          if (c == '\n') ++Line;
          field += c;
        }
      } else if (c == '"' && Trimmed(field).empty() && !quoted) {
        // Only blanks can have been gathered before an opening quote; they are dropped. A quote
        // after other text is an ordinary character.
        field.clear();
        quoted = true;
        inQuotes = true;
      } else if (c == Separator) {
        // Tested before the blanks that may follow a closing quote, so a tab still separates
        // fields in a tab separated table.
        endField();
      } else if (c == '\n') {
        ++Line;
        break;
      } else if (!(quoted && (c == ' ' || c == '\t' || c == '\r'))) {
        field += c;
      }
    }
    // Closes the last field whether an LF or the end of the text stopped the loop, so "a," gives
    // two fields, the second empty.
    endField();
    return true;
  }

 private:
  std::string_view Text;
  char Separator;
  std::size_t Position = 0;
  // Counted from 1, as the messages quote it.
  std::size_t Line = 1;
};

constexpr std::array<std::string_view, 3> ValueNames = {"value", "resistance", "comment"};
constexpr std::array<std::string_view, 4> CountNames = {"stock", "in stock", "on hand", "count"};
constexpr std::array<std::string_view, 6> DesignatorNames = {
    "reference", "references", "designator", "designators", "ref", "refs"};
constexpr std::array<std::string_view, 2> NotPlacedNames = {"dnp", "dnf"};

// The columns a header names; none where it names none.
struct TColumns {
  std::optional<std::size_t> Value;
  std::optional<std::size_t> Count;
  std::optional<std::size_t> Designator;
  std::optional<std::size_t> NotPlaced;
};

template <std::size_t N>
std::optional<std::size_t> ColumnNamed(const std::vector<std::string>& header,
                                       const std::array<std::string_view, N>& names) {
  // The names form the outer loop, so their order outranks that of the columns: the header
  // "Comment,Value" gives column 1, Value. Where a name occurs twice, the leftmost column is
  // taken.
  for (const std::string_view name : names) {
    for (std::size_t at = 0; at < header.size(); ++at) {
      if (SameName(Trimmed(header[at]), name)) return at;
    }
  }
  return std::nullopt;
}

TColumns ColumnsOf(const std::vector<std::string>& header,
                   const std::optional<std::string>& column) {
  TColumns columns;
  // A column asked for by name has no fallback to the usual names: if the header lacks it, Value
  // stays none and the text is not taken for a table.
  if (column) {
    columns.Value = ColumnNamed(header, std::array<std::string_view, 1>{Trimmed(*column)});
  } else {
    columns.Value = ColumnNamed(header, ValueNames);
  }
  columns.Count = ColumnNamed(header, CountNames);
  columns.Designator = ColumnNamed(header, DesignatorNames);
  columns.NotPlaced = ColumnNamed(header, NotPlacedNames);
  return columns;
}

// The first line that is not blank, without its line end.
std::string_view FirstLine(std::string_view text) {
  while (!text.empty()) {
    // The last line may have no LF: find then gives npos, which is cut to the size here, and the
    // step past the LF below is cut likewise, since remove_prefix must not go beyond the end.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    if (!Trimmed(line).empty()) return line;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return {};
}

// The separator whose fields of the first line name a value column, the one giving the most
// fields where several do; none when no separator does.
std::optional<char> SeparatorOf(std::string_view text, const std::optional<std::string>& column) {
  const std::string_view first = FirstLine(text);
  std::optional<char> chosen;
  std::size_t mostFields = 0;
  for (const char separator : Separators) {
    TRecordReader reader(first, separator);
    TRecord header;
    if (!reader.Next(header) || !ColumnsOf(header.Fields, column).Value) continue;
    // Strictly more fields are needed to replace an earlier choice. A header of the single word
    // "Value" gives one field with each separator, so the comma stays.
    if (header.Fields.size() > mostFields) {
      chosen = separator;
      mostFields = header.Fields.size();
    }
  }
  return chosen;
}

// Any text but these few counts as a mark, so "x", "yes" and "DNP" all do.
bool IsMarked(std::string_view cell) {
  cell = Trimmed(cell);
  return !cell.empty() && !SameName(cell, "0") && !SameName(cell, "no") &&
         !SameName(cell, "false") && !SameName(cell, "n");
}

// A count cell: whole numbers, thousands grouped or not ("1200", "1,200"); empty is none.
std::optional<std::uint32_t> CountOfCell(std::string_view cell) {
  cell = Trimmed(cell);
  if (cell.empty()) return UnlimitedUses;
  std::string digits;
  for (std::size_t at = 0; at < cell.size(); ++at) {
    const char c = cell[at];
    // A comma must have 3, 7, 11 ... characters after it and may not come first. In "1,200" the
    // comma at 1 has 5 - 1 - 1 = 3 after it and passes; in "12,00" it has 2, and the cell is no
    // count.
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != ',' || at == 0 || at + 4 > cell.size() || (cell.size() - at - 1) % 4 != 3) {
      return std::nullopt;
    }
  }
  std::uint64_t count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // Decided before the narrowing cast below, so a number too large for the count type becomes no
  // limit instead of a wrapped small count.
  if (error == std::errc::result_out_of_range || count >= UnlimitedUses) return UnlimitedUses;
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<std::uint32_t>(count);
}

// Adds without wrapping: the test subtracts, so the sum is formed only when it stays below
// UnlimitedUses. With a unlimited the difference is 0, any b passes, and the result stays
// unlimited.
std::uint32_t AddCounts(std::uint32_t a, std::uint32_t b) {
  return b >= UnlimitedUses - a ? UnlimitedUses : a + b;
}

// The rows skipped for one reason: how many, and the line of the first.
struct TSkipped {
  std::string_view Why;
  std::size_t Rows = 0;
  std::size_t FirstLine = 0;
};

// The words are views into the cell, whose text must outlive them.
std::vector<std::string_view> Words(std::string_view cell) {
  std::vector<std::string_view> words;
  std::size_t position = 0;
  while (true) {
    const std::size_t begin = cell.find_first_not_of(Blanks, position);
    if (begin == std::string_view::npos) break;
    const std::size_t end = std::min(cell.find_first_of(Blanks, begin), cell.size());
    words.push_back(cell.substr(begin, end - begin));
    position = end;
  }
  return words;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A word with a decimal comma between digits written with the point: "4,7k" -> "4.7k".
std::string WithDecimalPoint(std::string_view word) {
  std::string text(word);
  // The bounds leave a neighbour on both sides of each character looked at. A comma in a value is
  // thus a decimal one: "1,200" becomes "1.200", while CountOfCell reads the same text as 1200.
  for (std::size_t at = 1; at + 1 < text.size(); ++at) {
    if (text[at] == ',' && IsDigit(text[at - 1]) && IsDigit(text[at + 1])) text[at] = '.';
  }
  return text;
}

// Turns the notation's exception into none, since a cell's other words are expected not to be
// resistances.
std::optional<double> ResistanceOfWord(const std::string& word) {
  try {
    return ResistanceFromText(word);
  } catch (const ENotationError&) {
    return std::nullopt;
  }
}

// Whether a word is a zero resistance: "0", "0R", "0.0", "0Ω", "0E", "0ohm".
bool IsZeroResistance(std::string_view word) {
  std::size_t end = word.size();
  for (const std::string_view unit : {"\u03A9", "ohms", "ohm", "r", "e"}) {
    // At most one unit is removed, and the size test keeps the subtraction from going below zero.
    if (end >= unit.size() && SameName(word.substr(end - unit.size(), unit.size()), unit)) {
      end -= unit.size();
      break;
    }
  }
  // What remains must be zeros and points with at least one zero: "0.0R" leaves "0.0" and passes,
  // while "R" leaves nothing and "." has no zero.
  const std::string_view number = word.substr(0, end);
  return !number.empty() &&
         std::ranges::all_of(number, [](char c) { return c == '0' || c == '.'; }) &&
         number.find('0') != std::string_view::npos;
}

// The EIA package sizes a description names beside a value ("10K 1% 0603"): never a resistance.
bool IsPackageSize(std::string_view word) {
  // The whole word must match, so "1206R" is not a size. A bare "1210" is passed over even when it
  // stands alone in the cell.
  for (const std::string_view size :
       {"01005", "0201", "0402", "0603", "0805", "1206", "1210", "1812", "2010", "2512"}) {
    if (word == size) return true;
  }
  return false;
}

// Whether a word is a capacitance or an inductance ("100nF", "0.1UF", "10uH"): the cell is then
// another part's, whatever number it also holds.
bool IsOtherPartsValue(std::string_view word) {
  std::size_t digits = 0;
  while (digits < word.size() &&
         (IsDigit(word[digits]) || word[digits] == '.' || word[digits] == ','))
    ++digits;
  // Without leading digits, or with nothing after them, there is no number with a unit to judge.
  if (digits == 0 || digits == word.size()) return false;
  std::string_view unit = word.substr(digits);
  for (const std::string_view prefix : {"p", "n", "u", "\u00B5", "m"}) {
    // A prefix is removed only when something follows it: "10uH" leaves "H" and matches, while
    // "1m" keeps its "m" and does not.
    if (unit.size() > prefix.size() && SameName(unit.substr(0, prefix.size()), prefix)) {
      unit.remove_prefix(prefix.size());
      break;
    }
  }
  return SameName(unit, "f") || SameName(unit, "h");
}

// A tolerance word, "1%", "0,5%", "±0.1%", as a part tolerance (part_tolerance.h).
std::optional<TExactDecimal> PercentOfWord(std::string_view word) {
  if (!word.ends_with('%')) return std::nullopt;
  for (const std::string_view sign : {"\u00B1", "+/-", "+-"}) {
    if (word.starts_with(sign)) {
      word.remove_prefix(sign.size());
      break;
    }
  }
  try {
    // A "%" word that cannot be read as a tolerance gives none, and ReadValueCell goes on to treat
    // it like any other word.
    return PartToleranceFromText(WithDecimalPoint(word));
  } catch (const ENotationError&) {
    return std::nullopt;
  }
}

// The cell of a word that is a resistance or a zero one, with the tolerance read before it.
TValueCell ValueOf(const std::string& word, TValueCell tolerance) {
  // Starting from the cell read so far keeps its tolerance; only the kind and the value are set
  // below.
  TValueCell cell = std::move(tolerance);
  if (IsZeroResistance(word)) {
    cell.Kind = TValueCell::TKind::Jumper;
  } else {
    cell.Kind = TValueCell::TKind::Resistance;
    // The caller must have checked that the word is a resistance or a zero one: the optional is
    // dereferenced without a test.
    cell.Ohms = *ResistanceOfWord(word);
  }
  return cell;
}

}  // namespace

// Goes through the words once. The first value and the first tolerance are kept, in either order,
// but the pass continues after them because a later word can still overrule: "10k DNP" is not
// placed and "10k 100nF" holds no resistance. Of two such overruling words, the first decides.
TValueCell ReadValueCell(std::string_view cell) {
  TValueCell read;
  bool valueFound = false;
  const std::vector<std::string_view> words = Words(cell);
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string_view word = words[at];
    for (const std::string_view mark : {"dnp", "dnf", "nc", "n/c"}) {
      if (SameName(word, mark)) read.Kind = TValueCell::TKind::NotPlaced;
    }
    if (read.Kind == TValueCell::TKind::NotPlaced) return read;
    // An empty cell is returned, so a value or tolerance read from earlier words is dropped with
    // it.
    if (IsOtherPartsValue(word)) return {};
    if (std::optional<TExactDecimal> percent = PercentOfWord(word)) {
      if (!read.Tolerance) {
        read.Tolerance = std::move(percent);
        read.ToleranceText = word;
      }
      continue;
    }
    // Placed after the marks, other parts' values and tolerances, which are looked for even once
    // the value is known.
    if (valueFound || IsPackageSize(word)) continue;
    const std::string text = WithDecimalPoint(word);
    // A number and its unit apart: "4.7 k", "100 ohm", "0 R".
    const bool number = std::ranges::all_of(text, [](char c) { return IsDigit(c) || c == '.'; });
    // The next word is joined only if it can be a unit: one beginning with a digit ("100 0603") or
    // a tolerance ("100 ±1%") is left for its own turn.
    if (number && at + 1 < words.size() && !IsDigit(words[at + 1].front()) &&
        !PercentOfWord(words[at + 1])) {
      const std::string joined = text + WithDecimalPoint(words[at + 1]);
      if (IsZeroResistance(joined) || ResistanceOfWord(joined)) {
        // The cell is moved into the parameter before the result is assigned back, so its
        // tolerance survives.
        read = ValueOf(joined, std::move(read));
        valueFound = true;
        // Steps over the unit, which was used up with its number.
        ++at;
        continue;
      }
    }
    if (IsZeroResistance(text) || ResistanceOfWord(text)) {
      read = ValueOf(text, std::move(read));
      valueFound = true;
    }
  }
  return read;
}

// One word that does not fit makes the whole cell fail, and so does a cell with no words, so a row
// with an empty designator cell is skipped when the table has that column.
bool AreResistorDesignators(std::string_view cell) {
  std::size_t count = 0;
  std::size_t position = 0;
  // Holds the LF too, as a quoted cell may list its designators over several lines.
  constexpr std::string_view Between = " \t\r\n,;";
  while (true) {
    const std::size_t begin = cell.find_first_not_of(Between, position);
    if (begin == std::string_view::npos) break;
    const std::size_t end = std::min(cell.find_first_of(Between, begin), cell.size());
    std::string_view word = cell.substr(begin, end - begin);
    position = end;
    ++count;
    // R<digits> or RN<digits>, then optionally -R<digits> (of the same prefix) or -<digits>.
    const auto designator = [](std::string_view& text, std::string_view& prefix) {
      std::size_t letters = 0;
      while (letters < text.size() && !IsDigit(text[letters]) && text[letters] != '-') ++letters;
      prefix = text.substr(0, letters);
      std::size_t digits = letters;
      while (digits < text.size() && IsDigit(text[digits])) ++digits;
      if (digits == letters) return false;
      text.remove_prefix(digits);
      return true;
    };
    std::string_view prefix;
    if (!designator(word, prefix) || !(SameName(prefix, "R") || SameName(prefix, "RN")))
      return false;
    if (word.empty()) continue;
    if (word.front() != '-') return false;
    word.remove_prefix(1);
    std::string_view endPrefix;
    if (!designator(word, endPrefix) || !word.empty() ||
        !(endPrefix.empty() || SameName(endPrefix, prefix)))
      return false;
  }
  return count > 0;
}

std::optional<TStockList> ReadBomTable(std::string_view text, std::string_view sourceName,
                                       const std::optional<std::string>& column) {
  const std::optional<char> separator = SeparatorOf(text, column);
  if (!separator) return std::nullopt;
  // Starts again from the beginning of the text, so line numbers include blank lines before the
  // header.
  TRecordReader reader(text, *separator);
  TRecord record;
  // Blank lines before the header.
  while (reader.Next(record) &&
         std::ranges::all_of(record.Fields, [](const std::string& f) { return f.empty(); })) {
  }
  const TColumns columns = ColumnsOf(record.Fields, column);
  const std::string name(sourceName);

  // What the rows of one value state: their count, and the widest tolerance with its text and
  // line.
  struct TStated {
    std::uint32_t Count = 0;
    std::optional<TExactDecimal> Tolerance;
    std::string ToleranceText;
    std::size_t ToleranceLine = 0;
  };
  // Rows merge only when their values read as the same double. The map's order also puts the parts
  // in ascending order of value.
  std::map<double, TStated> values;
  TStockList list;
  // The positions are the reasons passed to skip() below, and the order is that of the warnings.
  std::array<TSkipped, 4> skipped = {{
      {"whose designators are not resistors (R or RN)"},
      {"marked DNP or NC"},
      {"of 0-ohm jumpers"},
      {"whose value is no resistance"},
  }};
  const auto skip = [&](std::size_t reason, std::size_t line) {
    TSkipped& kind = skipped[reason];
    if (kind.Rows++ == 0) kind.FirstLine = line;
  };
  // A row shorter than the header gives an empty cell, which means no limit for a count. The view
  // points into the current record and is valid until the next one is read.
  const auto cellOf = [&](const std::optional<std::size_t>& at) -> std::string_view {
    if (!at || *at >= record.Fields.size()) return {};
    return record.Fields[*at];
  };
  while (reader.Next(record)) {
    if (std::ranges::all_of(record.Fields, [](const std::string& f) { return f.empty(); }))
      continue;
    // The checks run in a fixed order and each ends the row, so a skipped row is counted under one
    // reason: a capacitor marked DNP counts as no resistor. The count is read last, so a malformed
    // one in a skipped row raises nothing.
    if (columns.Designator && !AreResistorDesignators(cellOf(columns.Designator))) {
      skip(0, record.Line);
      continue;
    }
    if (columns.NotPlaced && IsMarked(cellOf(columns.NotPlaced))) {
      skip(1, record.Line);
      continue;
    }
    const TValueCell value = ReadValueCell(cellOf(columns.Value));
    // The continue statements here act on the row loop, not on the switch.
    switch (value.Kind) {
      case TValueCell::TKind::NotPlaced:
        skip(1, record.Line);
        continue;
      case TValueCell::TKind::Jumper:
        skip(2, record.Line);
        continue;
      case TValueCell::TKind::NoResistance:
        skip(3, record.Line);
        continue;
      case TValueCell::TKind::Resistance:
        break;
    }
    // Written as a negated range so that a NaN would fail it as well. Values outside the part
    // range are tallied with those that are no resistance.
    if (!(MinPartValue <= value.Ohms && value.Ohms <= MaxPartValue)) {
      skip(3, record.Line);
      continue;
    }
    std::uint32_t count = UnlimitedUses;
    if (columns.Count) {
      const std::optional<std::uint32_t> cellCount = CountOfCell(cellOf(columns.Count));
      if (!cellCount) {
        throw Exception(name + ":" + std::to_string(record.Line) + ": " +
                        QuotedText(cellOf(columns.Count)) +
                        " is not a count: write a whole number of parts");
      }
      count = *cellCount;
    }
    const auto [slot, added] = values.try_emplace(value.Ohms);
    TStated& stated = slot->second;
    // Rows of 5 and 7 give 12; one row without a limit makes the value unlimited.
    stated.Count = added ? count : AddCounts(stated.Count, count);
    // A row that states no tolerance, or the same one again, changes nothing and gives no warning.
    if (!value.Tolerance || (stated.Tolerance && *stated.Tolerance == *value.Tolerance)) continue;
    const bool wider = !stated.Tolerance || *stated.Tolerance < *value.Tolerance;
    if (stated.Tolerance) {
      list.Warnings.push_back(
          name + ":" + std::to_string(record.Line) + ": " + QuotedText(cellOf(columns.Value)) +
          " is stated with " + value.ToleranceText + " here and " + stated.ToleranceText +
          " on line " + std::to_string(stated.ToleranceLine) + ": the widest, " +
          (wider ? value.ToleranceText : stated.ToleranceText) + ", is taken");
    }
    // Must follow the warning, which quotes the earlier text and line that are overwritten here.
    if (wider) {
      stated.Tolerance = value.Tolerance;
      stated.ToleranceText = value.ToleranceText;
      stated.ToleranceLine = record.Line;
    }
  }

  // Parts and Tolerances are filled in step: the same index stands for the same value in both,
  // with none where no row stated a tolerance.
  for (const auto& [ohms, stated] : values) {
    list.Parts.push_back({ohms, stated.Count});
    list.Tolerances.push_back(stated.Tolerance);
  }
  // These summaries come after the tolerance warnings gathered row by row. A table whose rows were
  // all skipped still returns a list, empty of parts, rather than none.
  for (const TSkipped& kind : skipped) {
    if (kind.Rows == 0) continue;
    list.Warnings.push_back(name + ": skipped " + std::to_string(kind.Rows) +
                            (kind.Rows == 1 ? " row " : " rows ") + std::string(kind.Why) +
                            ", the first on line " + std::to_string(kind.FirstLine));
  }
  return list;
}

}  // namespace kelvaro
