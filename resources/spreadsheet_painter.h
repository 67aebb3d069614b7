#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <span>
#include <vector>

namespace kelvaro {

// Table pictures in the look of a spreadsheet: white ground, light grey grid lines, black text in
// 11-pixel Tahoma without smoothing, headings upright and column headings in italics.
//
// Geometry: every column and every row is followed by its one-pixel grid line (a row may instead
// be followed by a double line: line, white pixel, line). A line that falls on or beyond the
// picture's edge is cut off.

inline constexpr QRgb SpreadsheetGround = 0xFFFFFFFF;
inline constexpr QRgb GridLineColour = 0xFFC6C3C6;
inline constexpr QRgb SpreadsheetInk = 0xFF000000;

enum class TAlign { Left, Centre, Right };

// Headings and data are upright; column headings are italic.
enum class TCellStyle { Heading, ColumnHeading, Data };

enum class TRowRule { Single, Double };

struct TRowSpec {
  int Height;  // pixels of content, without the rule below
  TRowRule Rule = TRowRule::Single;
};

// A text in the cells Column .. Column + Span - 1 of one row. The grid lines inside a span are
// left out, so that the text runs on over the neighbouring cells.
struct TCellText {
  int Row;
  int Column;
  const char* Text;  // UTF-8; an empty text leaves the cell empty
  TAlign Align;
  TCellStyle Style = TCellStyle::Data;
  int Span = 1;
};

class TSpreadsheetGrid {
 public:
  // `origin` is the top-left pixel of the first cell's content.
  TSpreadsheetGrid(QPoint origin, std::vector<int> columnWidths, std::vector<TRowSpec> rows);

  int ColumnCount() const { return static_cast<int>(ColumnWidths.size()); }
  int RowCount() const { return static_cast<int>(Rows.size()); }
  int ColumnLeft(int column) const;
  int ColumnWidth(int column) const { return ColumnWidths.at(static_cast<std::size_t>(column)); }
  int RowTop(int row) const;
  int RowHeight(int row) const { return Rows.at(static_cast<std::size_t>(row)).Height; }
  TRowRule RowRule(int row) const { return Rows.at(static_cast<std::size_t>(row)).Rule; }

  // Content of `span` cells from `column` in `row`, with the grid lines between them.
  QRect CellRect(int row, int column, int span = 1) const;

  // The cell together with its right and bottom grid lines: what a colour block fills.
  QRect CellWithLines(int row, int column) const;

  // From the first cell's content to the last column's grid line and the last row's rule.
  QRect Bounds() const;

 private:
  QPoint Origin;
  std::vector<int> ColumnWidths;
  std::vector<TRowSpec> Rows;
};

class TSpreadsheetPainter {
 public:
  explicit TSpreadsheetPainter(QImage* picture);

  // Vertical grid lines from the grid's top to the picture's lower edge and the rules below the
  // rows across the grid's width.
  void DrawGrid(const TSpreadsheetGrid& grid);

  // Clears the grid lines inside each text's span, then draws the texts.
  void DrawTexts(const TSpreadsheetGrid& grid, std::span<const TCellText> texts);

  // Fills a cell and its right and bottom grid lines, so that blocks of one colour run together.
  void FillCell(const TSpreadsheetGrid& grid, int row, int column, QColor colour);

  void FillRect(const QRect& rect, QColor colour);

 private:
  QImage* Picture;
  QPainter Painter;
  QFont UprightFont;
  QFont ItalicFont;
};

// A new picture of `size`, white.
QImage NewSpreadsheetPicture(QSize size);

// The 11-pixel Tahoma of the table pictures, unsmoothed.
QFont SpreadsheetFont(bool italic);

}  // namespace kelvaro
