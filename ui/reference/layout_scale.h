#pragma once

#include <QPoint>
#include <QRect>

namespace kelvaro {

// Rescaling of a window laid out at 96 dots per inch: the window font's pixel height is first
// multiplied by the screen's dots per inch over 96, then control positions, sizes and label font
// heights are multiplied by the ratio of the font's resulting line height to its line height at
// 96 dots per inch. At 96 dots per inch the ratio is exactly 1.
// The window font's pixel height on a screen of `logicalDpi` dots per inch.
int ScaledFontPixelHeight(int logicalDpi, int fontPixelHeight);

struct TLayoutScale {
  int Numerator = 1;
  int Denominator = 1;

  // The scale for a screen of `logicalDpi` dots per inch and a Tahoma window font of
  // `fontPixelHeight` pixels as laid out.
  static TLayoutScale ForScreen(int logicalDpi, int fontPixelHeight);

  // Rounds like the VCL's MulDiv: to the nearest integer, halves away from zero.
  int Apply(int length) const;
  QPoint Apply(const QPoint& point) const;
  QRect Apply(const QRect& rect) const;
};

}  // namespace kelvaro
