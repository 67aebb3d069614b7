#include "listing/table_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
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
                           const TTableFacts& facts, std::size_t blockRecords)
    : Output(output),
      Columns(columns),
      Facts(facts),
      BlockRecords(std::max<std::size_t>(blockRecords, 1)) {
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    if (!Columns[i].JsonOnly) Shown.push_back(i);
  }
  Integers.assign(Shown.size(), 0);
  Rests.assign(Shown.size(), 0);
  Widths.assign(Shown.size(), 0);
}

std::string& TTableWriter::BeginField() {
  Field.clear();
  return Field;
}

void TTableWriter::EndField() {
  if (!Columns[Column].JsonOnly) {
    FieldText += Field;
    if (FieldText.size() > std::numeric_limits<std::uint32_t>::max())
      throw std::length_error("a table of more than 4 GiB of text");
    FieldEnds.push_back(static_cast<std::uint32_t>(FieldText.size()));
  }
  ++Column;
}

void TTableWriter::EndRecord() {
  Column = 0;
  if (Records() >= BlockRecords) WriteBlock();
}

std::string_view TTableWriter::FieldOf(std::size_t record, std::size_t shown) const {
  const std::size_t at = record * Shown.size() + shown;
  const std::size_t begin = at == 0 ? 0 : FieldEnds[at - 1];
  return std::string_view(FieldText).substr(begin, FieldEnds[at] - begin);
}

std::vector<int> TTableWriter::TotalDigitsOf(std::size_t shown) const {
  const TColumn& column = Columns[Shown[shown]];
  double target = std::numeric_limits<double>::quiet_NaN();
  for (const TColumnTarget& given : Facts.Targets) {
    if (given.Column == column.Name) target = given.Target;
  }
  // The digits are chosen over each run of rows that have a number (an empty field parts them).
  const std::size_t records = Records();
  std::vector<int> digits(records, TableDigits);
  std::size_t first = 0;
  while (first < records) {
    std::vector<double> totals;
    std::size_t end = first;
    for (; end < records; ++end) {
      const std::optional<double> value = NumberOf(FieldOf(end, shown));
      if (!value) break;
      totals.push_back(*value);
    }
    const std::vector<int> run = DistinctTotalDigits(totals, target);
    std::copy(run.begin(), run.end(), digits.begin() + static_cast<std::ptrdiff_t>(first));
    first = end + 1;
  }
  return digits;
}

std::string TTableWriter::CellOf(std::size_t record, std::size_t shown,
                                 const std::vector<int>& totalDigits) const {
  const TColumn& column = Columns[Shown[shown]];
  const std::string_view field = FieldOf(record, shown);
  switch (column.Table) {
    case TTableForm::Default: {
      const std::optional<double> value =
          column.Kind == TValueKind::Number ? NumberOf(field) : std::nullopt;
      return value ? RoundedText(*value, TableDigits) : std::string(field);
    }
    case TTableForm::Lower:
    case TTableForm::Upper: {
      const TRounding rounding =
          column.Table == TTableForm::Lower ? TRounding::Down : TRounding::Up;
      const std::optional<double> value = NumberOf(field);
      return value ? RoundedText(*value, TableDigits, rounding) : std::string(field);
    }
    case TTableForm::Total: {
      const std::optional<double> value = NumberOf(field);
      return value ? RoundedText(*value, totalDigits[record]) : std::string(field);
    }
    case TTableForm::SignedPercent:
      return SignedPercentText(field);
    case TTableForm::Percent:
      return field.empty() ? std::string() : std::string(field) + "%";
    case TTableForm::AsWritten:
      break;
  }
  return std::string(field);
}

void TTableWriter::WriteBlock() {
  const std::size_t records = Records();
  if (records == 0 && HeadingWritten) return;
  // Each shown column's width: a number's integer part to the right of a common edge and the rest
  // (point, fraction, "%", exponent) to the left of another. The cells are formatted once to
  // measure them and again to write them, so that only the fields are held.
  std::vector<std::vector<int>> totalDigits(Shown.size());
  std::vector<std::size_t>& integers = Integers;
  std::vector<std::size_t>& rests = Rests;
  std::vector<std::size_t>& widths = Widths;
  for (std::size_t shown = 0; shown < Shown.size(); ++shown) {
    const TColumn& column = Columns[Shown[shown]];
    if (column.Table == TTableForm::Total) totalDigits[shown] = TotalDigitsOf(shown);
    for (std::size_t record = 0; record < records; ++record) {
      const std::string cell = CellOf(record, shown, totalDigits[shown]);
      if (cell.empty()) continue;
      if (Aligned(column)) {
        integers[shown] = std::max(integers[shown], IntegerWidth(cell));
        rests[shown] = std::max(rests[shown], Width(cell) - IntegerWidth(cell));
      } else {
        widths[shown] = std::max(widths[shown], Width(cell));
      }
    }
    widths[shown] = std::max({widths[shown], integers[shown] + rests[shown], Width(column.Name)});
  }

  std::string& text = Output.Text();
  const auto writeLine = [&](bool isRecord, auto cellOf) {
    const std::size_t lineStart = text.size();
    for (std::size_t shown = 0; shown < Shown.size(); ++shown) {
      if (shown > 0) text += ColumnGap;
      std::string cell = cellOf(shown);
      const bool aligned = Aligned(Columns[Shown[shown]]);
      if (aligned && !cell.empty() && isRecord) {
        const std::size_t integer = IntegerWidth(cell);
        const std::size_t rest = Width(cell) - integer;
        cell = std::string(integers[shown] - integer, ' ') + cell +
               std::string(rests[shown] - rest, ' ');
      }
      const std::size_t padding = widths[shown] - Width(cell);
      // Numbers, and their names above them, to the right.
      if (aligned) text.append(padding, ' ');
      text += cell;
      if (!aligned) text.append(padding, ' ');
    }
    while (text.size() > lineStart && text.back() == ' ') text.pop_back();
    text += '\n';
    Output.WriteIfFull();
  };
  if (!HeadingWritten) {
    writeLine(false, [&](std::size_t shown) { return std::string(Columns[Shown[shown]].Name); });
    HeadingWritten = true;
  }
  for (std::size_t record = 0; record < records; ++record)
    writeLine(true, [&](std::size_t shown) { return CellOf(record, shown, totalDigits[shown]); });

  Listed += records;
  FieldText.clear();
  FieldEnds.clear();
}

void TTableWriter::Finish() {
  WriteBlock();
  std::string& text = Output.Text();
  const std::size_t records = Listed;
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
