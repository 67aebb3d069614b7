#include "style_sheet_guard.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>

namespace kelvaro {

TStyleSheetGuard::TStyleSheetGuard(QApplication& application)
    : QObject(&application), Application(application) {
  Application.setStyleSheet(QString());
  Application.installEventFilter(this);
}

bool TStyleSheetGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::StyleChange && !Queued && !Application.styleSheet().isEmpty()) {
    Queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          Queued = false;
          Application.setStyleSheet(QString());
        },
        Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kelvaro
