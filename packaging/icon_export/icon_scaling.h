#pragma once

#include <QImage>

namespace kelvaro {

// True when the art is square and `edge` (pixels) is a positive whole multiple of its edge.
bool IsWholeScaleOf(const QImage& art, int edge);

// The square pixel-art icon scaled up to an edge of `edge` pixels, a whole multiple of the art's
// edge (IsWholeScaleOf): every art pixel becomes a block of identical pixels (nearest neighbour, no
// smoothing), so the crisp 32 x 32 drawing keeps its look at 64, 128 and 256. ARGB32, not
// premultiplied, so the transparent ground and the colours keep their exact values.
QImage ScaledIconArt(const QImage& art, int edge);

}  // namespace kelvaro
