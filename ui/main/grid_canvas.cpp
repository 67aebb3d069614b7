#include "grid_canvas.h"

namespace kelvaro {

TGridCanvas::TGridCanvas(QPainter& painter, const QColor& brushColor, const QColor& fontColor)
    : Painter(painter), Brush(brushColor), Font(fontColor) {}

void TGridCanvas::TextRect(const QRect& rect, int x, int y, const QString& text) {
  Painter.fillRect(rect, Brush);
  // drawText clips to the rectangle it is given; this one starts at the text's corner and ends
  // where the cell ends, so the text is cut off at the cell's right and bottom edges.
  const QRect textArea(QPoint(x, y), rect.bottomRight());
  if (text.isEmpty() || textArea.isEmpty()) return;
  Painter.setPen(Font);
  Painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TGridCanvas::FrameRect(const QRect& rect) {
  if (rect.isEmpty()) return;
  Painter.fillRect(rect.left(), rect.top(), rect.width(), 1, Brush);
  Painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, Brush);
  Painter.fillRect(rect.left(), rect.top(), 1, rect.height(), Brush);
  Painter.fillRect(rect.right(), rect.top(), 1, rect.height(), Brush);
}

}  // namespace kelvaro
