#pragma once

#include <QObject>

namespace kelvaro {

// Keeps the application without a style sheet. A style sheet would override the classic colours
// control by control (under a dark one the legend rows' text turns light on their light grey), and
// the program takes none: one handed to Qt on the command line (-stylesheet) is dropped when the
// guard is made, and one set later, as a platform theme sets its own once the event loop runs and
// again whenever its settings change, is dropped as soon as a widget hears of it (a StyleChange
// event, or the Polish event of a widget made while the sheet is set). The drop is queued: the
// style sheet cannot be replaced while Qt is still handing it to the widgets. Once it is dropped,
// every control takes the colours of its window again, as it did before the sheet came.
class TStyleSheetGuard final : public QObject {
  Q_OBJECT

 public:
  // Watches the application's events from now on; `parent` owns the guard.
  explicit TStyleSheetGuard(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool DropQueued = false;
};

}  // namespace kelvaro
