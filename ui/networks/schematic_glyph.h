#pragma once

// The small schematic the results' first column draws of each row, so that a network's shape is
// seen rather than read from "(R+R)||R": resistors as boxes, series as a chain, parallel as rungs
// between two rails; a divider as its upper leg, the output tap, its lower leg and ground.
//
// Geometry is laid out on a grid of steps of G pixels (SchematicStep: from the font, so that it
// follows the text size and the scale factor), all lines one pixel wide, no anti-aliasing. One
// resistor with its leads is 8 x 2 steps: a lead of 1 step, a box of 6 x 2 steps, a lead of 1
// step, the leads at the box's middle. A chain puts its parts side by side on one middle line;
// rungs are stacked 4 steps apart (a gap of 2 steps), each as wide as the widest (a shorter one
// ends in a wire), between rails 1 step in from each end, with a lead of 1 step on each side at
// the rungs' middle. A glyph W x H steps covers the pixels 0..W*G and 0..H*G. At G = 2 with the
// glyph's top left at (0, 0), in pixels (a box's outline covers both of its edges):
//   R          box x 2..14, y 0..4; leads at y 2, x 0..2 and 14..16              x 0..16, y 0..4
//   R+R        boxes x 2..14 and 18..30, y 0..4                                  x 0..32, y 0..4
//   R||R       rails at x 2 and 18, y 2..10; boxes x 4..16, y 0..4 and 8..12;
//              leads at y 6                                                     x 0..20, y 0..12
//   R||R||R    R||R with a third box at y 16..20, rails y 2..18, leads at y 10  x 0..20, y 0..20
//   (R||R)+R   R||R, then a box x 22..34, y 4..8, leads at y 6                  x 0..36, y 0..12
//   (R+R)||R   rails at x 2 and 34; boxes x 4..16 and 20..32, y 0..4, and
//              x 4..16, y 8..12, whose wire runs on to the right rail at y 10    x 0..36, y 0..12
// A divider is R1, the tap (a wire of 4 steps, a dot of G + 1 pixels square at its middle and a
// stub 2 steps down from it), R2 and ground (a lead of 1 step, then bars at 1, 2 and 3 steps of
// half height 2 steps, 1 step and half a step): its parts on one middle line.

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <optional>

#include "search/network.h"

namespace kelvaro {

// What a row's schematic shows: a network, or a divider's two legs.
struct TSchematic {
  TSchematic() = default;
  explicit TSchematic(TTopology network, std::optional<TTopology> lowerLeg = std::nullopt)
      : Network(network), LowerLeg(lowerLeg) {}

  TTopology Network = TTopology::Single;  // the network; a divider's upper leg r1
  std::optional<TTopology> LowerLeg;      // a divider's lower leg r2; none for a network

  friend bool operator==(const TSchematic&, const TSchematic&) = default;
};

// The step in pixels for text of this line spacing (pixels): a sixth of it, at least 2.
int SchematicStep(int lineSpacing);

// The glyph's size in pixels at step `step`.
QSize SchematicSize(const TSchematic& schematic, int step);

// Draws the glyph in `ink` with its top left at `topLeft`; only the ink's pixels are painted.
void PaintSchematic(QPainter& painter, const QPoint& topLeft, const TSchematic& schematic, int step,
                    const QColor& ink);

}  // namespace kelvaro
