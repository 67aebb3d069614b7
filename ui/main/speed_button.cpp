#include "speed_button.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace kelvaro {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::SetPicture(const QPixmap& picture) {
  Glyph = picture;
  update();
}

QPoint TSpeedButton::PicturePosition() const {
  // Centred, the odd pixel to the right and below; a negative offset rounds towards zero.
  return {(width() - Glyph.width() + 1) / 2, (height() - Glyph.height() + 1) / 2};
}

void TSpeedButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  option.icon = QIcon();
  option.text.clear();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
  const QPoint pressedShift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
  painter.drawPixmap(PicturePosition() + pressedShift, Glyph);
}

}  // namespace kelvaro
