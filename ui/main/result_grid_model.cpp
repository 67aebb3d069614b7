#include "result_grid_model.h"

namespace kelvaro {

TResultGridModel::TResultGridModel(QObject* parent)
    : QAbstractTableModel(parent), ShownRows(Table.RowCount()) {}

QString TResultGridModel::CellText(int column, int row) const {
  return QString::fromStdString(Table.Cell(column, row));
}

void TResultGridModel::EndWrite() {
  const int newRows = Table.RowCount();
  if (newRows > ShownRows) {
    beginInsertRows({}, ModelRowOfGridRow(ShownRows), ModelRowOfGridRow(newRows - 1));
    ShownRows = newRows;
    endInsertRows();
  } else if (newRows < ShownRows) {
    beginRemoveRows({}, ModelRowOfGridRow(newRows), ModelRowOfGridRow(ShownRows - 1));
    ShownRows = newRows;
    endRemoveRows();
  }
  // A table always has its heading and two legend rows, so there is at least one model row.
  emit dataChanged(index(0, TotalColumn), index(ModelRowOfGridRow(ShownRows - 1), ValueBColumn),
                   {Qt::DisplayRole});
  emit headerDataChanged(Qt::Horizontal, TotalColumn, ValueBColumn);
}

int TResultGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ModelRowOfGridRow(ShownRows);
}

int TResultGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ResultColumnCount;
}

QVariant TResultGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return CellText(index.column(), GridRowOfModelRow(index.row()));
}

QVariant TResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return CellText(section, HeadingGridRow);
}

Qt::ItemFlags TResultGridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace kelvaro
