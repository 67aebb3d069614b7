#include "result_grid_model.h"

namespace kelvaro {

TResultGridModel::TResultGridModel(QObject* parent)
    : QAbstractTableModel(parent), ShownRows(Table.RowCount()) {}

QString TResultGridModel::CellText(int column, int row) const {
  return QString::fromStdString(Table.Cell(column, row));
}

void TResultGridModel::EndWrite() {
  const int newRows = Table.RowCount();
  // Model rows are grid rows minus the heading.
  if (newRows > ShownRows) {
    beginInsertRows({}, ShownRows - 1, newRows - 2);
    ShownRows = newRows;
    endInsertRows();
  } else if (newRows < ShownRows) {
    beginRemoveRows({}, newRows - 1, ShownRows - 2);
    ShownRows = newRows;
    endRemoveRows();
  }
  // A table always has its heading and two legend rows, so there is at least one model row.
  emit dataChanged(index(0, 0), index(ShownRows - 2, kelvaro::ResultColumnCount - 1),
                   {Qt::DisplayRole});
  emit headerDataChanged(Qt::Horizontal, 0, kelvaro::ResultColumnCount - 1);
}

int TResultGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ShownRows - 1;
}

int TResultGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kelvaro::ResultColumnCount;
}

QVariant TResultGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return CellText(index.column(), index.row() + 1);
}

QVariant TResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return CellText(section, 0);
}

Qt::ItemFlags TResultGridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace kelvaro
