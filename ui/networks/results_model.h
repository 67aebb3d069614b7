#pragma once

// The results table's model: column 0 the schematic, then the command's TSV columns, a row per
// listed row. Rows start in the query's order; sort reorders the rows shown (by a column's
// numbers or texts, equal ones in the query's order) and sort(-1) brings the query's order back.
//
// Roles: DisplayRole the cell's text as the command writes it (none for the schematic),
// ToolTipRole the row's details, AccessibleTextRole the schematic's network text and every other
// cell's text, SchematicRole the schematic (TSchematic).

#include <QAbstractTableModel>
#include <QList>
#include <QModelIndexList>
#include <memory>
#include <vector>

#include "listed_rows.h"
#include "schematic_glyph.h"

Q_DECLARE_METATYPE(kelvaro::TSchematic)

namespace kelvaro {

class TResultsModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int SchematicRole = Qt::UserRole;
  // The model's column of TSV column c is c + FirstTextColumn.
  static constexpr int FirstTextColumn = 1;

  explicit TResultsModel(QObject* parent = nullptr);

  // Shows these rows in the query's order (nullptr: none).
  void SetRows(std::shared_ptr<const TListedRows> rows);
  const std::shared_ptr<const TListedRows>& Rows() const { return Listed; }

  // The row in the query's order shown at `viewRow`.
  std::size_t QueryRow(int viewRow) const { return Order[static_cast<std::size_t>(viewRow)]; }
  // The rows of the indexes, each once, in the order shown.
  std::vector<std::size_t> QueryRows(const QModelIndexList& indexes) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  std::shared_ptr<const TListedRows> Listed;
  std::vector<std::size_t> Order;  // the query's row at each view row
};

}  // namespace kelvaro
