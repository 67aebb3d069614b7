#include "layout_scale.h"

#include <QFontMetrics>

#include "app_fonts.h"

namespace kelvaro {

int ScaledFontPixelHeight(int logicalDpi, int fontPixelHeight) {
  constexpr int DesignDpi = 96;
  return (fontPixelHeight * logicalDpi + DesignDpi / 2) / DesignDpi;
}

TLayoutScale TLayoutScale::ForScreen(int logicalDpi, int fontPixelHeight) {
  const int scaledPixelHeight = ScaledFontPixelHeight(logicalDpi, fontPixelHeight);
  const int designLineHeight = QFontMetrics(TahomaFont(fontPixelHeight)).height();
  const int lineHeight = QFontMetrics(TahomaFont(scaledPixelHeight)).height();
  if (designLineHeight <= 0 || lineHeight <= 0) return {};
  return {lineHeight, designLineHeight};
}

int TLayoutScale::Apply(int length) const {
  const long long product = static_cast<long long>(length) * Numerator;
  const long long half = Denominator / 2;
  const long long rounded =
      product >= 0 ? (product + half) / Denominator : -((-product + half) / Denominator);
  return static_cast<int>(rounded);
}

QPoint TLayoutScale::Apply(const QPoint& point) const {
  return QPoint(Apply(point.x()), Apply(point.y()));
}

QRect TLayoutScale::Apply(const QRect& rect) const {
  return QRect(Apply(rect.left()), Apply(rect.top()), Apply(rect.width()), Apply(rect.height()));
}

}  // namespace kelvaro
