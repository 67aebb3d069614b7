#include "wrapped_text.h"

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

int TWrappedText::WidestLine() const {
  // Measured by the layout that breaks the text, and rounded up: glyph advances are fractional,
  // and a width rounded down would push a line's last character onto a line of its own
  // ("'4.7K' は浮動小数点数ではありません." is 211.328 px wide in a 9 pt sans: 212, not 211).
  // Lines that fit WrapWidth also fit their widest line, so the breaks stay the same.
  QTextLayout layout(Shown);
  BreakLines(layout, WrapWidth);
  qreal widest = 0;
  for (int index = 0; index < layout.lineCount(); ++index) {
    widest = std::max(widest, layout.lineAt(index).naturalTextWidth());
  }
  return static_cast<int>(std::ceil(widest));
}

QSize TWrappedText::sizeHint() const {
  const int width = std::clamp(WidestLine(), 1, WrapWidth);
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
