#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <optional>
#include <vector>

#include "spreadsheet_painter.h"

namespace kelvaro {

// Pictures of the first reference window: the standard values table, the colour code with
// sample markings, and the series and parallel sketch.

// --- Standard values, 437 x 56 ---
// Columns: series label (24 px), a narrow empty column (4 px), 24 values of 16 px. Rows of 13 px
// and a grid line: the heading, then E6, E12, E24.
inline constexpr QSize StandardValuesSize(437, 56);
inline constexpr int StandardValueColumns = 24;
struct TStandardValuesRow {
  const char* Label;
  std::array<const char*, StandardValueColumns> Values;  // "-" where the series lacks the value
};
extern const std::array<TStandardValuesRow, 3> StandardValuesRows;
TSpreadsheetGrid StandardValuesGrid();
std::vector<TCellText> StandardValuesTexts();
QImage DrawStandardValuesPicture();

// --- Colour code, 330 x 195 ---
// Two tables on one row grid (heading, column headings, fourteen rows of 11 px and a line),
// separated by a 6-pixel bar at x 182.
inline constexpr QSize ColourCodeSize(330, 195);
inline constexpr int ColourCodeBarLeft = 182;
inline constexpr int ColourCodeBarWidth = 6;

struct TColourCodeRow {
  const char* Name;
  QRgb Swatch;
  const char* Digit;
  const char* Tolerance;
};
extern const std::array<TColourCodeRow, 12> ColourCodeRows;

// A marking of three characters: two significant digits, then the number of zeros; "R" stands for
// the decimal point and such codes have no bands.
struct TSampleRow {
  const char* Code;
  const char* Value;
};
extern const std::array<TSampleRow, 14> SampleRows;
inline constexpr char SampleUnit[] = "Ω";

// The three band colours of a code without "R": its digits' swatch colours.
std::optional<std::array<QRgb, 3>> SampleBands(const TSampleRow& sample);

// Left table: colour name, swatch, digit, tolerance, two empty columns.
TSpreadsheetGrid ColourTableGrid();
std::vector<TCellText> ColourTableTexts();
inline constexpr int SwatchColumn = 1;
// Right table: code, band, gap, band, gap, band, value, unit.
TSpreadsheetGrid SamplesGrid();
std::vector<TCellText> SamplesTexts();
inline constexpr std::array<int, 3> BandColumns = {1, 3, 5};
// Both tables: the first data row.
inline constexpr int ColourCodeFirstDataRow = 2;
QImage DrawColourCodePicture();

// --- Series and parallel sketch, 85 x 83, 8-bit greys ---
inline constexpr QSize SeriesParallelSize(85, 83);
inline constexpr char SeriesWord[] = "Series";
inline constexpr char ParallelWord[] = "Parallel";
QImage DrawSeriesParallelPicture();

}  // namespace kelvaro
