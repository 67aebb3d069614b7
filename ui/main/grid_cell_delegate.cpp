#include "grid_cell_delegate.h"

#include "string_grid.h"

namespace kelvaro {

TGridCellDelegate::TGridCellDelegate(TStringGrid& grid) : QStyledItemDelegate(&grid), Grid(grid) {}

void TGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  Grid.PaintCell(*painter, option.rect, index.column(), GridRowOfModelRow(index.row()));
}

}  // namespace kelvaro
