#pragma once

#include <QStyledItemDelegate>

namespace kelvaro {

// Paints the results' schematic column: the cell's background as the view paints any cell
// (selected or not), then the glyph of the row's TSchematic (TResultsModel::SchematicRole) in the
// text colour, centred on the cell's height, a step in from its left. Other columns are painted
// as usual.
class TSchematicDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TSchematicDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace kelvaro
