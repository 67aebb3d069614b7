#include "listing/table_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "listing/table_numbers.h"

namespace kelvaro {
namespace {

constexpr std::string_view ColumnGap = "  ";

// The characters a text takes on a terminal: its UTF-8 code points.
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A number field as the listing wrote it (the shortest text of a double); none for an empty one
// or one that does not read (a text JSON takes as a number, such as "inf", never reaches here).
std::optional<double> NumberOf(std::string_view text) {
  double value = 0.0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// An error in percent with its sign: "+0.1251%", "-2%", "0%".
std::string SignedPercentText(std::string_view text) {
  if (text.empty()) return {};
  std::string shown;
  const bool zero = text == "0" || text == "-0";
  if (zero) return "0%";
  if (text.front() != '-' && text.front() != '+') shown += '+';
  shown += text;
  shown += '%';
  return shown;
}

// The part of a number's cell before its point ("4705" of "4705.88", "+0" of "+0.1251%", "2" of
// "2e-07"), which the column aligns.
std::size_t IntegerWidth(std::string_view cell) {
  std::size_t at = 0;
  if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) ++at;
  while (at < cell.size() && cell[at] >= '0' && cell[at] <= '9') ++at;
  return at;
}

bool Aligned(const TColumn& column) {
  return column.Table != TTableForm::Default || column.Kind == TValueKind::Number;
}

}  // namespace

const TTableFacts TTableWriter::NoFacts{};

TTableWriter::TTableWriter(TTextOutput& output, std::span<const TColumn> columns,
                           const TTableFacts& facts)
    : Output(output), Columns(columns), Facts(facts) {
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    if (!Columns[i].JsonOnly) Shown.push_back(i);
  }
}

std::string& TTableWriter::BeginField() {
  Field.clear();
  return Field;
}

void TTableWriter::EndField() {
  if (!Columns[Column].JsonOnly) Fields.push_back(Field);
  ++Column;
}

void TTableWriter::EndRecord() { Column = 0; }

std::vector<std::string> TTableWriter::ShownCells(std::size_t shown) const {
  const TColumn& column = Columns[Shown[shown]];
  const std::size_t records = Shown.empty() ? 0 : Fields.size() / Shown.size();
  std::vector<std::string> cells(records);
  const auto field = [&](std::size_t record) -> const std::string& {
    return Fields[record * Shown.size() + shown];
  };
  switch (column.Table) {
    case TTableForm::Default:
      for (std::size_t record = 0; record < records; ++record) {
        const std::optional<double> value =
            column.Kind == TValueKind::Number ? NumberOf(field(record)) : std::nullopt;
        cells[record] = value ? RoundedText(*value, TableDigits) : field(record);
      }
      break;
    case TTableForm::Lower:
    case TTableForm::Upper: {
      const TRounding rounding =
          column.Table == TTableForm::Lower ? TRounding::Down : TRounding::Up;
      for (std::size_t record = 0; record < records; ++record) {
        const std::optional<double> value = NumberOf(field(record));
        cells[record] = value ? RoundedText(*value, TableDigits, rounding) : field(record);
      }
      break;
    }
    case TTableForm::Total: {
      double target = std::numeric_limits<double>::quiet_NaN();
      for (const TColumnTarget& given : Facts.Targets) {
        if (given.Column == column.Name) target = given.Target;
      }
      // The digits are chosen over each run of rows that have a number (an empty field parts
      // them).
      std::size_t first = 0;
      while (first < records) {
        std::vector<double> totals;
        std::size_t end = first;
        for (; end < records; ++end) {
          const std::optional<double> value = NumberOf(field(end));
          if (!value) break;
          totals.push_back(*value);
        }
        const std::vector<int> digits = DistinctTotalDigits(totals, target);
        for (std::size_t at = 0; at < totals.size(); ++at)
          cells[first + at] = RoundedText(totals[at], digits[at]);
        if (end < records) cells[end] = field(end);
        first = end + 1;
      }
      break;
    }
    case TTableForm::SignedPercent:
      for (std::size_t record = 0; record < records; ++record)
        cells[record] = SignedPercentText(field(record));
      break;
    case TTableForm::Percent:
      for (std::size_t record = 0; record < records; ++record)
        cells[record] = field(record).empty() ? std::string() : field(record) + "%";
      break;
    case TTableForm::AsWritten:
      for (std::size_t record = 0; record < records; ++record) cells[record] = field(record);
      break;
  }
  return cells;
}

void TTableWriter::Finish() {
  const std::size_t records = Shown.empty() ? 0 : Fields.size() / Shown.size();
  // Each shown column's cells, padded to one width: a number's integer part to the right of a
  // common edge and the rest (point, fraction, "%", exponent) to the left of another.
  std::vector<std::vector<std::string>> cells(Shown.size());
  std::vector<std::size_t> widths(Shown.size());
  for (std::size_t shown = 0; shown < Shown.size(); ++shown) {
    const TColumn& column = Columns[Shown[shown]];
    cells[shown] = ShownCells(shown);
    std::vector<std::string>& columnCells = cells[shown];
    if (Aligned(column)) {
      std::size_t integer = 0;
      std::size_t rest = 0;
      for (const std::string& cell : columnCells) {
        if (cell.empty()) continue;
        integer = std::max(integer, IntegerWidth(cell));
        rest = std::max(rest, Width(cell) - IntegerWidth(cell));
      }
      for (std::string& cell : columnCells) {
        if (cell.empty()) continue;
        const std::size_t before = integer - IntegerWidth(cell);
        const std::size_t after = rest - (Width(cell) - IntegerWidth(cell));
        cell = std::string(before, ' ') + cell + std::string(after, ' ');
      }
    }
    widths[shown] = Width(column.Name);
    for (const std::string& cell : columnCells)
      widths[shown] = std::max(widths[shown], Width(cell));
  }

  std::string& text = Output.Text();
  const auto writeLine = [&](auto cellOf) {
    const std::size_t lineStart = text.size();
    for (std::size_t shown = 0; shown < Shown.size(); ++shown) {
      if (shown > 0) text += ColumnGap;
      const std::string_view cell = cellOf(shown);
      const std::size_t padding = widths[shown] - Width(cell);
      // Numbers, and their names above them, to the right.
      if (Aligned(Columns[Shown[shown]])) text.append(padding, ' ');
      text += cell;
      if (!Aligned(Columns[Shown[shown]])) text.append(padding, ' ');
    }
    while (text.size() > lineStart && text.back() == ' ') text.pop_back();
    text += '\n';
    Output.WriteIfFull();
  };
  writeLine([&](std::size_t shown) { return Columns[Shown[shown]].Name; });
  for (std::size_t record = 0; record < records; ++record)
    writeLine([&](std::size_t shown) -> std::string_view { return cells[shown][record]; });

  if (records == 0) {
    text += "no ";
    text += Facts.Many;
    text += " listed";
  } else {
    text += std::to_string(records);
    text += ' ';
    text += records == 1 ? Facts.One : Facts.Many;
    text += " listed";
  }
  text += Facts.MoreExist ? "; more exist\n" : "; no more exist\n";
  Output.WriteIfFull();
}

}  // namespace kelvaro
