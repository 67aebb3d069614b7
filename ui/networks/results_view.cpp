#include "results_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>

#include "listing/string_output.h"
#include "schematic_delegate.h"
#include "schematic_glyph.h"

namespace kelvaro {
namespace {

// The tallest glyph (R||R||R) is 10 steps; a step of margin above and below it.
constexpr int RowSteps = 12;

}  // namespace

TResultsView::TResultsView(QWidget* parent) : QTableView(parent), Results(new TResultsModel(this)) {
  setObjectName(QStringLiteral("results"));
  setAccessibleName(tr("Results"));
  setModel(Results);
  setItemDelegateForColumn(0, new TSchematicDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTabKeyNavigation(false);
  horizontalHeader()->setSortIndicatorClearable(true);
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  setSortingEnabled(true);
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FollowFont();

  auto* copy = new QAction(tr("&Copy"), this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, [this] { CopySelected(TFormat::Tsv); });
  addAction(copy);

  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    const std::unique_ptr<QMenu> menu = MakeContextMenu();
    menu->exec(viewport()->mapToGlobal(position));
  });
}

void TResultsView::SetRows(std::shared_ptr<const TListedRows> rows) {
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  Results->SetRows(std::move(rows));
  resizeColumnsToContents();
}

QString TResultsView::SelectedText(TFormat format) const {
  const std::shared_ptr<const TListedRows>& rows = Results->Rows();
  if (!rows || !selectionModel()) return {};
  const std::vector<std::size_t> selected = Results->QueryRows(selectionModel()->selectedRows());
  if (selected.empty()) return {};
  TStringOutput output;
  rows->Write(format, output, selected);
  return QString::fromStdString(output.Take());
}

void TResultsView::CopySelected(TFormat format) const {
  const QString text = SelectedText(format);
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

std::unique_ptr<QMenu> TResultsView::MakeContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  const bool selected = selectionModel() && selectionModel()->hasSelection();
  const bool held = Results->Rows() && Results->Rows()->RowCount() > 0;
  QAction* copy = menu->addAction(tr("&Copy"), this, [this] { CopySelected(TFormat::Tsv); });
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(selected);
  menu->addAction(tr("Copy as C&SV"), this, [this] { CopySelected(TFormat::Csv); })
      ->setEnabled(selected);
  menu->addSeparator();
  menu->addAction(tr("Save as &TSV\u2026"), this, [this] { emit SaveRequested(TFormat::Tsv); })
      ->setEnabled(held);
  menu->addAction(tr("Save as CS&V\u2026"), this, [this] { emit SaveRequested(TFormat::Csv); })
      ->setEnabled(held);
  menu->addAction(tr("Save as &JSON\u2026"), this, [this] { emit SaveRequested(TFormat::Json); })
      ->setEnabled(held);
  return menu;
}

void TResultsView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) FollowFont();
}

void TResultsView::FollowFont() {
  const int step = SchematicStep(fontMetrics().lineSpacing());
  verticalHeader()->setDefaultSectionSize(
      std::max(RowSteps * step + 1, fontMetrics().lineSpacing() + 2 * step));
}

}  // namespace kelvaro
