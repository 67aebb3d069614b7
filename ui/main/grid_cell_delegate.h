#pragma once

#include <QStyledItemDelegate>

namespace kelvaro {

class TStringGrid;

// Paints the grid's result and legend cells (grid rows 1..) through the grid's cell painting, so
// the cell-drawing event decides every pixel of the cell; cells are never edited.
class TGridCellDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TGridCellDelegate(TStringGrid& grid);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  TStringGrid& Grid;
};

}  // namespace kelvaro
