#include "popup_menu.h"

#include <QMouseEvent>

namespace kelvaro {

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) {}

void TPopupMenu::Popup(const QPoint& pointer) { popup(pointer - QPoint(sizeHint().width(), 0)); }

void TPopupMenu::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing another button over an item chooses nothing and keeps the menu open.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  QMenu::mouseReleaseEvent(event);
}

}  // namespace kelvaro
