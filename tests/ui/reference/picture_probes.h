#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>
#include <optional>

// Small readers of picture pixels shared by the picture tests.

// The pixel as opaque #RRGGBB text, so that a failing comparison names the colours.
inline QString ColourName(const QImage& picture, int x, int y) {
  return picture.pixelColor(x, y).name(QColor::HexRgb).toUpper();
}

inline QString ColourName(QRgb colour) { return QColor(colour).name(QColor::HexRgb).toUpper(); }

// Text pixels: dark enough that neither the white ground, the grid lines nor the greys count.
inline bool IsInk(const QImage& picture, int x, int y) {
  const QColor colour = picture.pixelColor(x, y);
  return colour.red() < 96 && colour.green() < 96 && colour.blue() < 96;
}

// The smallest rectangle holding every ink pixel inside `area`, if there is one.
inline std::optional<QRect> InkBounds(const QImage& picture, const QRect& area) {
  std::optional<QRect> bounds;
  const QRect clipped = area.intersected(picture.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
      if (!IsInk(picture, x, y)) continue;
      bounds = bounds ? bounds->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// How many pixels of row `y`, from `x` rightwards, have the colour of pixel (x, y).
inline int RunLength(const QImage& picture, int x, int y) {
  const QRgb colour = picture.pixel(x, y);
  int length = 0;
  while (x + length < picture.width() && picture.pixel(x + length, y) == colour) ++length;
  return length;
}
