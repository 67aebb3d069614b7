#include "style_sheet_guard.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace kelvaro {

namespace {

// Undone, Qt's style sheet style leaves controls that take their colours from their parents with
// the application's palette or their kind's instead (the grid and its scroll bars, the labels of a
// hidden window): some still count as styled by the sheet, and a styled widget hands no palette
// down; others took theirs anew while their parent still counted as styled. So once no widget
// counts as styled, each palette set on purpose is set again, outer widgets first, which hands it
// down anew.
void HandOwnPalettesDown(QWidget& widget) {
  if (widget.testAttribute(Qt::WA_SetPalette)) {
    const QPalette own = widget.palette();
    widget.setPalette(QPalette());
    widget.setPalette(own);
  }
  for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    HandOwnPalettesDown(*child);
  }
}

}  // namespace

TStyleSheetGuard::TStyleSheetGuard(QObject* parent) : QObject(parent) {
  qApp->setStyleSheet(QString());
  qApp->installEventFilter(this);
}

bool TStyleSheetGuard::eventFilter(QObject* /*watched*/, QEvent* event) {
  // A change reaches every widget there is, and a widget made later is polished before it shows;
  // one drop answers them all.
  const bool styleEvent = event->type() == QEvent::StyleChange || event->type() == QEvent::Polish;
  if (styleEvent && !DropQueued && !qApp->styleSheet().isEmpty()) {
    DropQueued = true;
    QTimer::singleShot(0, this, [this] {
      DropQueued = false;
      qApp->setStyleSheet(QString());
      // The program sets no style sheet on any widget: none is styled by one now.
      for (QWidget* widget : QApplication::allWidgets()) {
        widget->setAttribute(Qt::WA_StyleSheet, false);
      }
      for (QWidget* window : QApplication::topLevelWidgets()) HandOwnPalettesDown(*window);
    });
  }
  return false;
}

}  // namespace kelvaro
