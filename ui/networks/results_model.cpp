#include "results_model.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>
#include <string_view>

namespace kelvaro {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A number column's cell as its value: the shortest text reads back exactly, an error text to
// the value its four digits stand for; an empty cell (r3 of a two-part network) after every
// number.
double NumberOf(std::string_view text) {
  double value = std::numeric_limits<double>::infinity();
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

TResultsModel::TResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

void TResultsModel::SetRows(std::shared_ptr<const TListedRows> rows) {
  beginResetModel();
  Listed = std::move(rows);
  Order.resize(Listed ? Listed->RowCount() : 0);
  std::iota(Order.begin(), Order.end(), std::size_t{0});
  endResetModel();
}

std::vector<std::size_t> TResultsModel::QueryRows(const QModelIndexList& indexes) const {
  std::vector<int> viewRows;
  for (const QModelIndex& index : indexes) viewRows.push_back(index.row());
  std::ranges::sort(viewRows);
  const auto [first, last] = std::ranges::unique(viewRows);
  viewRows.erase(first, last);
  std::vector<std::size_t> rows;
  for (const int viewRow : viewRows) rows.push_back(QueryRow(viewRow));
  return rows;
}

int TResultsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Order.size());
}

int TResultsModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || !Listed) return 0;
  return FirstTextColumn + Listed->ColumnCount();
}

QVariant TResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !Listed) return {};
  const std::size_t row = QueryRow(index.row());
  if (role == Qt::ToolTipRole) return QString::fromStdString(Listed->Details(row));
  if (index.column() < FirstTextColumn) {
    if (role == SchematicRole) return QVariant::fromValue(Listed->Schematic(row));
    if (role == Qt::AccessibleTextRole) return QString::fromStdString(Listed->SchematicText(row));
    return {};
  }
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return Text(Listed->Cell(row, index.column() - FirstTextColumn));
  }
  return {};
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < FirstTextColumn) return QStringLiteral("schematic");
  if (!Listed || section >= columnCount()) return {};
  return Text(Listed->Column(section - FirstTextColumn).Name);
}

void TResultsModel::sort(int column, Qt::SortOrder order) {
  if (!Listed) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<std::size_t> beforeRows;
  for (const QModelIndex& index : before) beforeRows.push_back(QueryRow(index.row()));

  std::iota(Order.begin(), Order.end(), std::size_t{0});
  const bool descending = order == Qt::DescendingOrder;
  if (column >= FirstTextColumn && column < columnCount()) {
    const int field = column - FirstTextColumn;
    if (Listed->Column(field).Kind == TValueKind::Number) {
      std::vector<double> keys(Order.size());
      for (std::size_t row = 0; row < keys.size(); ++row)
        keys[row] = NumberOf(Listed->Cell(row, field));
      std::ranges::stable_sort(Order, [&](std::size_t a, std::size_t b) {
        return descending ? keys[b] < keys[a] : keys[a] < keys[b];
      });
    } else {
      std::ranges::stable_sort(Order, [&](std::size_t a, std::size_t b) {
        return descending ? Listed->Cell(b, field) < Listed->Cell(a, field)
                          : Listed->Cell(a, field) < Listed->Cell(b, field);
      });
    }
  } else if (column == 0) {
    // The schematic column: by shape, in the order of the topologies (fewer parts first).
    const auto shape = [&](std::size_t row) {
      const TSchematic schematic = Listed->Schematic(row);
      return static_cast<int>(schematic.Network) * 8 +
             (schematic.LowerLeg ? static_cast<int>(*schematic.LowerLeg) + 1 : 0);
    };
    std::ranges::stable_sort(Order, [&](std::size_t a, std::size_t b) {
      return descending ? shape(b) < shape(a) : shape(a) < shape(b);
    });
  }

  std::vector<int> viewRowOf(Order.size());
  for (std::size_t viewRow = 0; viewRow < Order.size(); ++viewRow) {
    viewRowOf[Order[viewRow]] = static_cast<int>(viewRow);
  }
  QModelIndexList after;
  for (std::size_t i = 0; i < static_cast<std::size_t>(before.size()); ++i) {
    after << index(viewRowOf[beforeRows[i]], before[static_cast<qsizetype>(i)].column());
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace kelvaro
