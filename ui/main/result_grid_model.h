#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "grid/result_table.h"

namespace kelvaro {

// The model's rows are the grid rows below the heading; the heading row is the horizontal
// header's data.
constexpr int GridRowOfModelRow(int modelRow) { return modelRow + HeadingGridRow + 1; }
constexpr int ModelRowOfGridRow(int gridRow) { return gridRow - HeadingGridRow - 1; }

// The result grid's cells as a table model. It holds the grid's one TResultTable and formats a
// cell only when a view asks for it.
class TResultGridModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TResultGridModel(QObject* parent);

  // The text of a grid cell by absolute column and row (row 0 is the heading).
  QString CellText(int column, int row) const;
  // Rows of the grid, the heading row included.
  int GridRowCount() const { return ShownRows; }

  // The table to rewrite; views keep showing the old row count until EndWrite.
  kelvaro::TResultTable& BeginWrite() { return Table; }
  // Announces the rewritten table: rows added or removed at the end, then every cell changed.
  // Column widths, the current cell and the selection of the views stay (a model reset would drop
  // them); a current cell beyond the new last row moves onto it.
  void EndWrite();

  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  kelvaro::TResultTable Table;
  int ShownRows;  // grid rows the views know of; equals Table.RowCount() outside a write
};

}  // namespace kelvaro
