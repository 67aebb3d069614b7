#include "icon_scaling.h"

#include <Qt>

namespace kelvaro {

bool IsWholeScaleOf(const QImage& art, int edge) {
  return !art.isNull() && art.width() == art.height() && edge > 0 && edge % art.width() == 0;
}

QImage ScaledIconArt(const QImage& art, int edge) {
  // Fast transformation is nearest-neighbour sampling; at a whole factor each art pixel maps onto
  // exactly one block.
  return art.convertToFormat(QImage::Format_ARGB32)
      .scaled(edge, edge, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace kelvaro
