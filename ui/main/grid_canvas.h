#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

namespace kelvaro {

// The drawing surface of one grid cell while it is painted: a brush colour, a font colour and the
// two operations the cell-drawing event uses. Coordinates are pixels in the painter's space.
class TGridCanvas {
 public:
  // The painter's font is the grid's; the brush and font colours are those the grid chose for the
  // cell's state.
  TGridCanvas(QPainter& painter, const QColor& brushColor, const QColor& fontColor);

  void SetBrushColor(const QColor& color) { Brush = color; }

  // Fills all of `rect` with the brush colour, then draws `text` with the top-left corner of its
  // line at (x, y) in the font colour, clipped to `rect`.
  void TextRect(const QRect& rect, int x, int y, const QString& text);

  // A one-pixel frame in the brush colour on the outermost pixel rows and columns of `rect`.
  void FrameRect(const QRect& rect);

 private:
  QPainter& Painter;
  QColor Brush;
  QColor Font;
};

}  // namespace kelvaro
