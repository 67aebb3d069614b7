#include "wrapped_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace kelvaro {

namespace {

QString WithLineSeparators(QString text) {
  text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return text;
}

}  // namespace

TWrappedText::TWrappedText(const QString& text, int wrapWidth, QWidget* parent)
    : QWidget(parent), Shown(WithLineSeparators(text)), WrapWidth(std::max(wrapWidth, 1)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int TWrappedText::BreakLines(QTextLayout& layout, int width) const {
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setFont(font());
  layout.beginLayout();
  qreal height = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return static_cast<int>(std::ceil(height));
}

QSize TWrappedText::sizeHint() const {
  // The widest line the text has when nothing but its own line breaks ends a line.
  const QFontMetrics metrics(font());
  int natural = 0;
  for (const QString& line : Shown.split(QChar::LineSeparator)) {
    natural = std::max(natural, metrics.horizontalAdvance(line));
  }
  const int width = std::clamp(natural, 1, WrapWidth);
  return {width, heightForWidth(width)};
}

int TWrappedText::heightForWidth(int width) const {
  QTextLayout layout(Shown);
  return BreakLines(layout, std::max(width, 1));
}

void TWrappedText::paintEvent(QPaintEvent* /*event*/) {
  QTextLayout layout(Shown);
  BreakLines(layout, width());
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  layout.draw(&painter, QPointF(0, 0));
}

}  // namespace kelvaro
