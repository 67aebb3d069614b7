#include "grid_header.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "string_grid.h"

namespace kelvaro {

TGridHeader::TGridHeader(TStringGrid& grid) : QHeaderView(Qt::Horizontal, &grid), Grid(grid) {}

QSize TGridHeader::sizeHint() const {
  return {length(), TStringGrid::DefaultRowHeight + TStringGrid::GridLineWidth};
}

void TGridHeader::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  painter.fillRect(area, Grid.palette().color(QPalette::Active, QPalette::Base));
  for (int column = 0; column < count(); ++column) {
    const QRect section(sectionViewportPosition(column), 0, sectionSize(column), height());
    if (section.intersects(area)) paintSection(&painter, section, column);
  }
}

bool TGridHeader::viewportEvent(QEvent* event) {
  // As the grid's cells, the heading row looks the same whether the window is active or not.
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    return QAbstractScrollArea::viewportEvent(event);
  }
  return QHeaderView::viewportEvent(event);
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  Grid.PaintCell(*painter, rect, logicalIndex, HeadingGridRow);
}

}  // namespace kelvaro
