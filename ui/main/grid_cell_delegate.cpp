#include "grid_cell_delegate.h"

#include "string_grid.h"

namespace kelvaro {

TGridCellDelegate::TGridCellDelegate(TStringGrid& grid) : QStyledItemDelegate(&grid), Grid(grid) {}

void TGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // Model row r is grid row r + 1, below the heading.
  Grid.PaintCell(*painter, option.rect, index.column(), index.row() + 1);
}

}  // namespace kelvaro
