#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTableView>
#include <array>
#include <functional>

#include "grid_canvas.h"
#include "result_grid_model.h"

namespace kelvaro {

// How the grid sees a cell when it paints it.
struct TGridDrawState {
  bool Selected = false;  // inside the selection (anchor to current cell)
  bool Focused = false;   // the current cell while the grid is its window's active control
  bool Fixed = false;     // a heading-row cell
};

// The cell-drawing event: the grid, the cell's absolute column and row, its rectangle without the
// grid lines (right and bottom just outside the cell) and its state. It draws on Canvas().
using TDrawCellEvent = std::function<void(QObject* Sender, int ACol, int ARow, const QRect& Rect,
                                          TGridDrawState State)>;

// A string grid of five columns with one fixed heading row, over the result cells.
//
// Geometry: every cell is followed by a one-pixel grid line on its right and below it, so a column
// of width w takes w + 1 pixels and a row of height 15 takes 16. Row 0 is the horizontal header
// (TGridHeader) and stays in place; rows 1.. are the view's rows; the vertical header is hidden.
// Both the header and the cell delegate paint through PaintCell, which sets the canvas up for the
// cell's state and calls OnDrawCell; the event does all of the cell's own drawing.
class TStringGrid final : public QTableView {
  Q_OBJECT

 public:
  static constexpr int DefaultRowHeight = 15;
  static constexpr int GridLineWidth = 1;
  static constexpr std::array<int, kelvaro::ResultColumnCount> InitialColWidths = {90, 55, 67, 62,
                                                                                   60};

  explicit TStringGrid(QWidget* parent);

  int ColCount() const { return kelvaro::ResultColumnCount; }
  int RowCount() const { return Cells.GridRowCount(); }
  int ColWidth(int column) const;
  void SetColWidth(int column, int width);
  QString CellText(int column, int row) const { return Cells.CellText(column, row); }

  // The current cell, absolute.
  int Col() const;
  int Row() const;
  void SetCurrentCell(int column, int row);
  // The cell's rectangle without its grid lines, in the grid's own coordinates.
  QRect CellRect(int column, int row) const;

  // The cell texts are about to be rewritten / have been rewritten.
  kelvaro::TResultTable& BeginCellsWrite() { return Cells.BeginWrite(); }
  void EndCellsWrite() { Cells.EndWrite(); }
  // Lays the rows out and paints every visible cell now.
  void Repaint();

  TDrawCellEvent OnDrawCell;
  // The surface of the cell being painted; only valid inside OnDrawCell.
  TGridCanvas& Canvas();

  // Paints one cell and the grid lines right of and below it. `section` is the cell's rectangle
  // with those lines, in the painter's coordinates.
  void PaintCell(QPainter& painter, const QRect& section, int column, int row);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

 private:
  // Repaints the cells of the selection and the current cell.
  void UpdateSelectedCells();
  // The top row and the left column in view start at the viewport's edge.
  void KeepWholeFirstCells();
  TGridDrawState CellState(int column, int row) const;
  QColor LineColor(int row) const;

  TResultGridModel& Cells;
  TGridCanvas* ActiveCanvas = nullptr;
};

}  // namespace kelvaro
