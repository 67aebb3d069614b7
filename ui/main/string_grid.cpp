#include "string_grid.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QPen>
#include <QPolygon>
#include <QRegion>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "grid_cell_delegate.h"
#include "grid_header.h"

namespace kelvaro {

namespace {

constexpr QColor HeadingLineColor(0, 0, 0);
constexpr QColor CellLineColor(192, 192, 192);          // silver
constexpr QColor CellLineOnSilverColor(128, 128, 128);  // when the cell background is silver

// The dotted focus frame: every other pixel of the rectangle's outline inverted, so it shows on
// any background and painting it twice would remove it.
void DrawFocusRect(QPainter& painter, const QRect& rect) {
  QPolygon dots;
  const auto addDot = [&dots, &rect](int x, int y) {
    if ((x - rect.left() + y - rect.top()) % 2 == 0) dots << QPoint(x, y);
  };
  for (int x = rect.left(); x <= rect.right(); ++x) {
    addDot(x, rect.top());
    if (rect.bottom() != rect.top()) addDot(x, rect.bottom());
  }
  for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
    addDot(rect.left(), y);
    if (rect.right() != rect.left()) addDot(rect.right(), y);
  }
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 0));
  painter.drawPoints(dots);
  painter.restore();
}

}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), Cells(*new TResultGridModel(this)) {
  setHorizontalHeader(new TGridHeader(*this));
  setModel(&Cells);
  setItemDelegate(new TGridCellDelegate(*this));

  // A plain one-pixel border instead of a sunken edge.
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  // The cell painting draws the grid lines itself.
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);

  QHeaderView* rows = verticalHeader();
  rows->hide();
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(DefaultRowHeight + GridLineWidth);
  rows->setSectionResizeMode(QHeaderView::Fixed);

  QHeaderView* columns = horizontalHeader();
  columns->setMinimumSectionSize(GridLineWidth);
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setSectionsClickable(false);
  columns->setSectionsMovable(false);
  columns->setHighlightSections(false);
  columns->setStretchLastSection(false);
  for (int column = 0; column < ColCount(); ++column) {
    SetColWidth(column, InitialColWidths[static_cast<std::size_t>(column)]);
  }

  // Range selection by dragging, Shift+click and Shift+arrows; no editing; Tab leaves the grid.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setDragEnabled(false);
  setAutoScroll(true);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);

  // The focus comes with a click on the grid or the use of a scroll bar, never with the wheel:
  // a wheel step over the grid while the value field has the focus leaves the typing there.
  setFocusPolicy(Qt::StrongFocus);
  // A dragged scroll box scrolls the grid when it is released. A wheel step also reaches a scroll
  // bar as a move of its box, one that the box itself did not make.
  for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
    bar->setTracking(false);
    connect(bar, &QAbstractSlider::sliderPressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(bar, &QAbstractSlider::actionTriggered, this, [this](int action) {
      if (action != QAbstractSlider::SliderMove) setFocus(Qt::MouseFocusReason);
    });
  }

  SetCurrentCell(TotalColumn, SeriesLegendGridRow);
}

int TStringGrid::ColWidth(int column) const {
  return horizontalHeader()->sectionSize(column) - GridLineWidth;
}

void TStringGrid::SetColWidth(int column, int width) {
  horizontalHeader()->resizeSection(column, width + GridLineWidth);
}

int TStringGrid::Col() const { return currentIndex().column(); }

int TStringGrid::Row() const { return GridRowOfModelRow(currentIndex().row()); }

void TStringGrid::SetCurrentCell(int column, int row) {
  setCurrentIndex(Cells.index(ModelRowOfGridRow(row), column));
}

QRect TStringGrid::CellRect(int column, int row) const {
  QRect section;
  if (row == HeadingGridRow) {
    const QHeaderView* header = horizontalHeader();
    section = QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column),
                    header->height());
    section.translate(header->viewport()->mapTo(this, QPoint(0, 0)));
  } else {
    section = visualRect(Cells.index(ModelRowOfGridRow(row), column));
    section.translate(viewport()->mapTo(this, QPoint(0, 0)));
  }
  return section.adjusted(0, 0, -GridLineWidth, -GridLineWidth);
}

void TStringGrid::Repaint() {
  executeDelayedItemsLayout();
  // One immediate paint of the grid's area: the heading, the cells and the scroll bars with it.
  repaint();
}

TGridCanvas& TStringGrid::Canvas() {
  Q_ASSERT(ActiveCanvas != nullptr);
  return *ActiveCanvas;
}

void TStringGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  KeepWholeFirstCells();
}

void TStringGrid::updateGeometries() {
  QTableView::updateGeometries();
  KeepWholeFirstCells();
}

void TStringGrid::KeepWholeFirstCells() {
  // The view aligns the far edge of the last row (column) with the viewport's once a scroll bar is
  // at its maximum, cutting the first row (column) in view. A string grid's scroll bar values are
  // its top row and left column, each shown whole; the maximum already shows the last one whole.
  const std::pair<QHeaderView*, const QScrollBar*> axes[] = {
      {verticalHeader(), verticalScrollBar()}, {horizontalHeader(), horizontalScrollBar()}};
  for (const auto& [header, bar] : axes) {
    if (header->count() == 0) continue;
    const int first = std::clamp(bar->value(), 0, header->count() - 1);
    const int offset = header->sectionPosition(header->logicalIndex(first));
    if (header->offset() == offset) continue;
    header->setOffset(offset);
    viewport()->update();
  }
}

TGridDrawState TStringGrid::CellState(int column, int row) const {
  if (row == HeadingGridRow) return {.Fixed = true};
  const QModelIndex index = Cells.index(ModelRowOfGridRow(row), column);
  const bool current = index == currentIndex();
  // The active control of the window keeps that role while another window is active.
  const bool activeControl = window()->focusWidget() == this;
  return {.Selected = selectionModel()->isSelected(index) || current,
          .Focused = current && activeControl};
}

QColor TStringGrid::LineColor(int row) const {
  if (row == HeadingGridRow) return HeadingLineColor;
  return palette().color(QPalette::Active, QPalette::Base) == CellLineColor ? CellLineOnSilverColor
                                                                            : CellLineColor;
}

void TStringGrid::PaintCell(QPainter& painter, const QRect& section, int column, int row) {
  const QRect cell = section.adjusted(0, 0, -GridLineWidth, -GridLineWidth);
  const QColor lineColor = LineColor(row);
  painter.fillRect(cell.right() + 1, section.top(), GridLineWidth, section.height(), lineColor);
  painter.fillRect(section.left(), cell.bottom() + 1, section.width(), GridLineWidth, lineColor);

  // System colours are those of the active window whatever the window's state, as the grid's
  // colours do not change when the window loses the focus.
  const QPalette& colours = palette();
  const TGridDrawState state = CellState(column, row);
  QColor brush =
      colours.color(QPalette::Active, row == HeadingGridRow ? QPalette::Button : QPalette::Base);
  QColor text = colours.color(QPalette::Active, QPalette::WindowText);
  if (state.Selected && !state.Focused) {
    brush = colours.color(QPalette::Active, QPalette::Highlight);
    text = colours.color(QPalette::Active, QPalette::HighlightedText);
  }

  // The event covers the whole cell, so the grid's own fill and text would be painted over.
  painter.setFont(font());
  TGridCanvas canvas(painter, brush, text);
  ActiveCanvas = &canvas;
  if (OnDrawCell) OnDrawCell(this, column, row, cell, state);
  ActiveCanvas = nullptr;

  if (state.Focused) DrawFocusRect(painter, cell);
}

// The base classes would repaint the whole grid on a change of focus, and so recolour column 0
// from a value typed since the last calculation. Only the selection's cells change their look.
void TStringGrid::focusInEvent(QFocusEvent* event) {
  UpdateSelectedCells();
  event->accept();
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
  UpdateSelectedCells();
  event->accept();
}

bool TStringGrid::viewportEvent(QEvent* event) {
  // The item view repaints its cells when the window gains or loses the activation; the grid's
  // look does not depend on it (the active control keeps its focused look), so nothing changes.
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    return QAbstractScrollArea::viewportEvent(event);
  }
  return QTableView::viewportEvent(event);
}

void TStringGrid::UpdateSelectedCells() {
  QRegion cells = visualRegionForSelection(selectionModel()->selection());
  cells += visualRect(currentIndex());
  viewport()->update(cells);
}

}  // namespace kelvaro
