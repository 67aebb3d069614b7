#pragma once

#include <QImage>
#include <QSize>
#include <array>
#include <vector>

#include "spreadsheet_painter.h"

namespace kelvaro {

// Pictures of the second reference window: value codes, tolerance codes and chip-resistor sizes.
// The three share one row grid: a grid line along the top edge, a heading row of 12 px, a double
// line, a column-heading row of 12 px, a double line, then data rows of 12 px and a grid line.
inline constexpr int FirstCodeDataRow = 2;

// --- Value codes, 258 x 149 ---
// A dark grey line down the left edge; five columns of 31, 51, 59, 58 and 54 px. A code gives two
// significant digits and the number of zeros, in ohms, picofarads or microhenries; "R" marks the
// decimal point.
inline constexpr QSize ValueCodesSize(258, 149);
inline constexpr QRgb ValueCodesEdgeColour = 0xFF848284;
struct TValueCodeRow {
  const char* Code;
  const char* Resistor;
  const char* Capacitor;
  const char* CapacitorInNano;  // the same capacitance in nanofarads, where it reads better
  const char* Inductor;
};
extern const std::array<TValueCodeRow, 9> ValueCodeRows;
TSpreadsheetGrid ValueCodesGrid();
std::vector<TCellText> ValueCodesTexts();
QImage DrawValueCodesPicture();

// --- Tolerance codes, 208 x 163 ---
// Four columns of 30, 51, 73 and 51 px.
inline constexpr QSize ToleranceCodesSize(208, 163);
struct TToleranceCodeRow {
  const char* Code;
  const char* Resistor;
  const char* Capacitor;
  const char* Inductor;
};
extern const std::array<TToleranceCodeRow, 10> ToleranceCodeRows;
TSpreadsheetGrid ToleranceCodesGrid();
std::vector<TCellText> ToleranceCodesTexts();
QImage DrawToleranceCodesPicture();

// --- Resistor dimensions, 244 x 136 ---
// A grid line down the left edge; five columns of 71, 48, 42, 38 and 40 px. Size codes and
// voltages are right-aligned, the two power columns left-aligned.
inline constexpr QSize ResistorDimensionsSize(244, 136);
struct TResistorDimensionsRow {
  const char* Size;
  const char* Power;          // in watts, as a decimal
  const char* PowerFraction;  // the same as a fraction of a watt
  const char* MaxVoltage;
  const char* MaxVoltageSecond;
};
extern const std::array<TResistorDimensionsRow, 8> ResistorDimensionsRows;
TSpreadsheetGrid ResistorDimensionsGrid();
std::vector<TCellText> ResistorDimensionsTexts();
QImage DrawResistorDimensionsPicture();

}  // namespace kelvaro
