#include "schematic_glyph.h"

#include <QLine>
#include <QRect>
#include <algorithm>
#include <vector>

namespace kelvaro {
namespace {

// A part of a glyph in steps, its own top left at (0, 0): its lines and boxes, its size and the
// height of its middle line, where a chain joins it to its neighbours.
struct TBlock {
  TBlock(int width = 0, int height = 0, int middle = 0)
      : Width(width), Height(height), Middle(middle) {}

  int Width;
  int Height;
  int Middle;
  std::vector<QLine> Lines;  // steps
  std::vector<QRect> Boxes;  // steps: left, top, width, height
  std::vector<QPoint> Dots;  // steps: centres
  // Ground bars: x and half height in half steps, at the middle line.
  std::vector<QPoint> Bars;

  void Place(const TBlock& part, int left, int top) {
    for (const QLine& line : part.Lines) Lines.push_back(line.translated(left, top));
    for (const QRect& box : part.Boxes) Boxes.push_back(box.translated(left, top));
    for (const QPoint& dot : part.Dots) Dots.push_back(dot + QPoint(left, top));
    for (const QPoint& bar : part.Bars) Bars.push_back({bar.x() + 2 * left, bar.y()});
  }
};

constexpr int BoxWidth = 6;
constexpr int BoxHeight = 2;
constexpr int Lead = 1;
constexpr int RungGap = 2;

TBlock Resistor() {
  TBlock block(Lead + BoxWidth + Lead, BoxHeight, BoxHeight / 2);
  block.Lines = {{0, block.Middle, Lead, block.Middle},
                 {Lead + BoxWidth, block.Middle, block.Width, block.Middle}};
  block.Boxes = {{Lead, 0, BoxWidth, BoxHeight}};
  return block;
}

TBlock Chain(const std::vector<TBlock>& parts) {
  TBlock chain;
  for (const TBlock& part : parts) chain.Middle = std::max(chain.Middle, part.Middle);
  for (const TBlock& part : parts) {
    chain.Place(part, chain.Width, chain.Middle - part.Middle);
    chain.Width += part.Width;
    chain.Height = std::max(chain.Height, chain.Middle - part.Middle + part.Height);
  }
  return chain;
}

TBlock Rungs(const std::vector<TBlock>& rungs) {
  int inner = 0;
  for (const TBlock& rung : rungs) inner = std::max(inner, rung.Width);
  const int left = Lead;
  const int right = Lead + inner;
  TBlock block(right + Lead);
  int top = 0;
  int firstMiddle = 0;
  int lastMiddle = 0;
  for (std::size_t i = 0; i < rungs.size(); ++i) {
    const TBlock& rung = rungs[i];
    block.Place(rung, left, top);
    const int middle = top + rung.Middle;
    if (rung.Width < inner) block.Lines.emplace_back(left + rung.Width, middle, right, middle);
    if (i == 0) firstMiddle = middle;
    lastMiddle = middle;
    block.Height = top + rung.Height;
    top += rung.Height + RungGap;
  }
  block.Middle = (firstMiddle + lastMiddle) / 2;
  block.Lines.emplace_back(left, firstMiddle, left, lastMiddle);
  block.Lines.emplace_back(right, firstMiddle, right, lastMiddle);
  block.Lines.emplace_back(0, block.Middle, left, block.Middle);
  block.Lines.emplace_back(right, block.Middle, block.Width, block.Middle);
  return block;
}

// A node of the topology's pattern (topology.h): a part is a resistor, a series join a chain of
// its terms, a parallel join rungs of them.
TBlock Node(const TShape& shape, int index) {
  const TShapeNode& node = shape.Nodes[static_cast<std::size_t>(index)];
  if (node.Join == TJoin::Part) return Resistor();
  std::vector<TBlock> terms;
  for (int term = 0; term < node.TermCount; ++term)
    terms.push_back(Node(shape, node.Terms[static_cast<std::size_t>(term)]));
  return node.Join == TJoin::Series ? Chain(terms) : Rungs(terms);
}

TBlock Network(TTopology topology) {
  const TShape& shape = EntryOf(topology).Shape;
  return Node(shape, shape.Root);
}

// The output of a divider: a wire with a dot at its middle and a stub down from the dot.
TBlock Tap() {
  TBlock tap(4, 2, 0);
  tap.Lines = {{0, 0, 4, 0}, {2, 0, 2, 2}};
  tap.Dots = {{2, 0}};
  return tap;
}

TBlock Ground() {
  TBlock ground(3, 4, 2);
  ground.Lines = {{0, 2, 1, 2}};
  ground.Bars = {{2, 4}, {4, 2}, {6, 1}};  // half steps: x 1, 2, 3; half heights 2, 1, 0.5
  return ground;
}

TBlock Glyph(const TSchematic& schematic) {
  if (!schematic.LowerLeg) return Network(schematic.Network);
  return Chain({Network(schematic.Network), Tap(), Network(*schematic.LowerLeg), Ground()});
}

}  // namespace

int SchematicStep(int lineSpacing) { return std::max(2, lineSpacing / 6); }

QSize SchematicSize(const TSchematic& schematic, int step) {
  const TBlock glyph = Glyph(schematic);
  return {glyph.Width * step + 1, glyph.Height * step + 1};
}

void PaintSchematic(QPainter& painter, const QPoint& topLeft, const TSchematic& schematic, int step,
                    const QColor& ink) {
  const TBlock glyph = Glyph(schematic);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(ink, 0));
  painter.setBrush(Qt::NoBrush);
  const auto pixel = [&](int x, int y) { return topLeft + QPoint(x * step, y * step); };
  for (const QLine& line : glyph.Lines)
    painter.drawLine(pixel(line.x1(), line.y1()), pixel(line.x2(), line.y2()));
  for (const QRect& box : glyph.Boxes) {
    painter.drawRect(
        QRect(pixel(box.left(), box.top()), QSize(box.width() * step, box.height() * step)));
  }
  for (const QPoint& dot : glyph.Dots) {
    painter.fillRect(
        QRect(pixel(dot.x(), dot.y()) - QPoint(step / 2, step / 2), QSize(step + 1, step + 1)),
        ink);
  }
  const int middle = topLeft.y() + glyph.Middle * step;
  for (const QPoint& bar : glyph.Bars) {
    const int x = topLeft.x() + bar.x() * step / 2;
    const int half = bar.y() * step / 2;
    painter.drawLine(x, middle - half, x, middle + half);
  }
  painter.restore();
}

}  // namespace kelvaro
