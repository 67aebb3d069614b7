#include "spreadsheet_painter.h"

#include <QFontMetrics>
#include <QString>
#include <utility>

#include "app_fonts.h"

namespace kelvaro {

namespace {

constexpr int TextPadding = 2;  // pixels between a cell's edge and an aligned text
constexpr int CapHeight = 8;    // capitals of the 11-pixel face
constexpr int DoubleRuleHeight = 3;

int RuleHeight(TRowRule rule) { return rule == TRowRule::Double ? DoubleRuleHeight : 1; }

}  // namespace

TSpreadsheetGrid::TSpreadsheetGrid(QPoint origin, std::vector<int> columnWidths,
                                   std::vector<TRowSpec> rows)
    : Origin(origin), ColumnWidths(std::move(columnWidths)), Rows(std::move(rows)) {}

int TSpreadsheetGrid::ColumnLeft(int column) const {
  int left = Origin.x();
  for (int c = 0; c < column; ++c) left += ColumnWidth(c) + 1;
  return left;
}

int TSpreadsheetGrid::RowTop(int row) const {
  int top = Origin.y();
  for (int r = 0; r < row; ++r) top += RowHeight(r) + RuleHeight(RowRule(r));
  return top;
}

QRect TSpreadsheetGrid::CellRect(int row, int column, int span) const {
  const int left = ColumnLeft(column);
  const int right = ColumnLeft(column + span - 1) + ColumnWidth(column + span - 1);
  return QRect(left, RowTop(row), right - left, RowHeight(row));
}

QRect TSpreadsheetGrid::CellWithLines(int row, int column) const {
  return CellRect(row, column).adjusted(0, 0, 1, RuleHeight(RowRule(row)));
}

QRect TSpreadsheetGrid::Bounds() const {
  const int last = RowCount() - 1;
  const int right = ColumnLeft(ColumnCount());
  const int bottom = RowTop(last) + RowHeight(last) + RuleHeight(RowRule(last));
  return QRect(Origin, QPoint(right - 1, bottom - 1));
}

QFont SpreadsheetFont(bool italic) {
  QFont font = WindowFont();
  font.setItalic(italic);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QImage NewSpreadsheetPicture(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(SpreadsheetGround);
  return picture;
}

TSpreadsheetPainter::TSpreadsheetPainter(QImage* picture)
    : Picture(picture),
      Painter(picture),
      UprightFont(SpreadsheetFont(false)),
      ItalicFont(SpreadsheetFont(true)) {
  Painter.setRenderHint(QPainter::Antialiasing, false);
  Painter.setRenderHint(QPainter::TextAntialiasing, false);
}

void TSpreadsheetPainter::FillRect(const QRect& rect, QColor colour) {
  Painter.fillRect(rect, colour);
}

void TSpreadsheetPainter::DrawGrid(const TSpreadsheetGrid& grid) {
  const QRect bounds = grid.Bounds();
  const QColor line(GridLineColour);
  for (int column = 0; column < grid.ColumnCount(); ++column) {
    const int x = grid.ColumnLeft(column) + grid.ColumnWidth(column);
    FillRect(QRect(x, bounds.top(), 1, Picture->height() - bounds.top()), line);
  }
  for (int row = 0; row < grid.RowCount(); ++row) {
    const int y = grid.RowTop(row) + grid.RowHeight(row);
    FillRect(QRect(bounds.left(), y, bounds.width(), 1), line);
    if (grid.RowRule(row) == TRowRule::Double) {
      FillRect(QRect(bounds.left(), y + 1, bounds.width(), 1), QColor(SpreadsheetGround));
      FillRect(QRect(bounds.left(), y + 2, bounds.width(), 1), line);
    }
  }
}

void TSpreadsheetPainter::DrawTexts(const TSpreadsheetGrid& grid,
                                    std::span<const TCellText> texts) {
  Painter.setPen(QColor(SpreadsheetInk));
  for (const TCellText& cell : texts) {
    const QString text = QString::fromUtf8(cell.Text);
    if (text.isEmpty()) continue;
    const QRect rect = grid.CellRect(cell.Row, cell.Column, cell.Span);
    if (cell.Span > 1) FillRect(rect, QColor(SpreadsheetGround));
    const QFont& font = cell.Style == TCellStyle::ColumnHeading ? ItalicFont : UprightFont;
    Painter.setFont(font);
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    int x = rect.left() + TextPadding;
    if (cell.Align == TAlign::Right) x = rect.right() + 1 - TextPadding - advance;
    if (cell.Align == TAlign::Centre) x = rect.left() + (rect.width() - advance) / 2;
    // Capitals stand in the middle of the row; descenders may reach its last pixel rows.
    const int baseline = rect.top() + (rect.height() - CapHeight) / 2 + CapHeight;
    Painter.drawText(x, baseline, text);
  }
}

void TSpreadsheetPainter::FillCell(const TSpreadsheetGrid& grid, int row, int column,
                                   QColor colour) {
  FillRect(grid.CellWithLines(row, column), colour);
}

}  // namespace kelvaro
