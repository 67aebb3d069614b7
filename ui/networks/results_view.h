#pragma once

// The results table: a row per listed row, the schematic first, sortable by clicking a heading
// (ascending, descending, then the query's order again). Ctrl+C copies the selected rows in the
// order shown as the command's TSV lines under their heading; the context menu copies them as
// CSV and asks to save the whole listing as TSV, CSV or JSON (SaveRequested: the page runs it).
// Every row has the height of the tallest schematic, from the font.

#include <QTableView>
#include <memory>

#include "listed_rows.h"
#include "listing/output_format.h"
#include "results_model.h"

class QMenu;

namespace kelvaro {

class TResultsView final : public QTableView {
  Q_OBJECT

 public:
  explicit TResultsView(QWidget* parent = nullptr);

  TResultsModel& Model() const { return *Results; }
  // Shows these rows in the query's order, the sort indicator cleared.
  void SetRows(std::shared_ptr<const TListedRows> rows);
  // The selected rows in the order shown, written in the format with its heading; empty without
  // a selection.
  QString SelectedText(TFormat format) const;
  // Puts SelectedText(format) on the clipboard.
  void CopySelected(TFormat format) const;
  // The context menu, made afresh for the rows held.
  std::unique_ptr<QMenu> MakeContextMenu();

 signals:
  void SaveRequested(kelvaro::TFormat format);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FollowFont();

  TResultsModel* Results;
};

}  // namespace kelvaro
