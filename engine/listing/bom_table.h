#pragma once

// BOM and inventory tables read as stock lists: the CSV files PCB suites, assemblers and
// distributors write (comma, semicolon or tab separated, quoted fields as RFC 4180 has them, one
// header row), recognised by their header.
//
//   Reference,Value,Footprint,Qty            a PCB suite's BOM: every value without a limit
//   "Comment";"Designator";"Quantity"        an assembler's BOM, semicolons
//   Part Number<TAB>Resistance<TAB>In stock  an inventory: a count per row
//
// The header names the columns (any case, blanks around a name ignored):
//   value       Value, Resistance or Comment, the first of them in that order; or the column
//               `column` names (--column)
//   count       Stock, In stock, On hand or Count: how many there are. A BOM's Qty or Quantity
//               says how many the board uses, not how many exist, so a BOM's value has no limit
//               (its reel is already on the line). An empty count cell gives no limit either.
//   designator  Reference, Designator or Ref (or their plurals): only rows whose designators are
//               resistors are taken, R<digits> or RN<digits>, listed with commas or blanks or as
//               ranges (R1-R4); RV, RT, TH and other prefixes are not resistors
//   DNP         DNP or DNF: a row with a mark there (anything but empty, 0, no, false) is skipped
// A value cell yields its resistance and the tolerance it states ("10K 1% 0603": 10 kOhm, 1 %;
// "4,7k" with a decimal comma reads as 4.7k). Rows of 0-ohm jumpers, rows marked DNP or NC, rows
// whose designators are not resistors and rows whose value cell yields no resistance are
// skipped; one warning per kind says how many and names the first line. Rows naming the same
// value add their counts; where they state different tolerances, the widest is the value's, with
// a warning, as in a plain list. A count cell that is no whole number raises kelvaro::Exception
// "NAME:LINE: ...", as the plain list does.

#include <optional>
#include <string>
#include <string_view>

#include "arithmetic/exact_decimal.h"
#include "listing/stock_file.h"

namespace kelvaro {

// The stock list of a table, or none when the text's first line is no header naming a value
// column (the text is then a plain stock list).
std::optional<TStockList> ReadBomTable(std::string_view text, std::string_view sourceName,
                                       const std::optional<std::string>& column);

// What a value cell of a table holds.
struct TValueCell {
  enum class TKind { Resistance, Jumper, NotPlaced, NoResistance };
  TKind Kind = TKind::NoResistance;
  double Ohms = 0.0;  // a Resistance's value
  // In percent, as the cell states it ("1%" -> 1), and its text.
  std::optional<TExactDecimal> Tolerance;
  std::string ToleranceText;
};

// A value cell read: its words (blank separated) are tried in turn, the first that is a
// resistance (or two words that together are one, "4.7 k") giving the value; a word "DNP", "DNF",
// "NC" or "N/C" marks a part not placed; a value of 0 ("0R", "0") is a jumper; a word ending in
// "%" is the tolerance ("1%", "±0.1%"). A capacitance or inductance ("100nF", "0.1UF", "10uH")
// makes the cell another part's: no resistance. Other words, the EIA package sizes among them
// ("0603", "1206", "1/4W"), are passed over.
TValueCell ReadValueCell(std::string_view cell);

// Whether a designator cell names resistors only: "R1", "RN3", "R1, R2 R7", "R1-R4".
bool AreResistorDesignators(std::string_view cell);

}  // namespace kelvaro
