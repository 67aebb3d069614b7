#include "flat_edit.h"

#include <QPainter>

namespace kelvaro {

TFlatEdit::TFlatEdit(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  // Keeps the text clear of the border.
  setTextMargins(1, 1, 1, 1);
}

void TFlatEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace kelvaro
