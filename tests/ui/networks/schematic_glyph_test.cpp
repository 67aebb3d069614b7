// The schematic glyphs, pixel by pixel at a step of 2 pixels, against the coordinates that
// schematic_glyph.h documents: ink where boxes, wires and rails are, paper inside the boxes and
// between the rungs; their sizes; and the glyphs as the results table paints them (selected rows
// in the highlight's text colour). The Networks icon's pixels besides.

#include "schematic_glyph.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include "app_pictures.h"

using namespace kelvaro;

Q_DECLARE_METATYPE(kelvaro::TSchematic)

namespace {

constexpr int Step = 2;
constexpr QRgb Paper = 0xFFFFFFFF;
constexpr QRgb Ink = 0xFF000000;

// The glyph at (0, 0) on white, one pixel of paper beyond its size on the right and below.
QImage Drawn(const TSchematic& schematic) {
  const QSize size = SchematicSize(schematic, Step);
  QImage image(size + QSize(1, 1), QImage::Format_RGB32);
  image.fill(Paper);
  QPainter painter(&image);
  PaintSchematic(painter, QPoint(0, 0), schematic, Step, QColor(Ink));
  return image;
}

struct TProbe {
  int X;
  int Y;
  bool Inked;
};

}  // namespace

class TSchematicGlyphTest : public QObject {
  Q_OBJECT

 private slots:
  void Probes_data();
  void Probes();
  void StepFollowsTheText();
  void NetworksIcon();
};

void TSchematicGlyphTest::Probes_data() {
  QTest::addColumn<TSchematic>("schematic");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QList<QPoint>>("ink");
  QTest::addColumn<QList<QPoint>>("paper");
  const auto add = [](const char* name, TSchematic schematic, QSize size, QList<QPoint> ink,
                      QList<QPoint> paper) {
    QTest::newRow(name) << schematic << size << ink << paper;
  };
  // A box's outline at its top and bottom middle, paper at its centre.
  add("R", TSchematic(TTopology::Single), {17, 5},
      {{0, 2}, {16, 2}, {8, 0}, {8, 4}, {2, 2}, {14, 2}}, {{8, 2}, {1, 0}, {1, 4}});
  add("R+R", TSchematic(TTopology::Series2), {33, 5}, {{16, 2}, {8, 0}, {24, 0}, {24, 4}, {32, 2}},
      {{8, 2}, {24, 2}, {16, 0}});
  add("R||R", TSchematic(TTopology::Parallel2), {21, 13},
      {{2, 2}, {2, 6}, {2, 10}, {18, 6}, {10, 0}, {10, 8}, {10, 12}, {0, 6}, {20, 6}},
      {{10, 2}, {10, 10}, {10, 6}, {2, 0}, {2, 12}, {0, 2}});
  add("R||R||R", TSchematic(TTopology::Parallel3), {21, 21},
      {{10, 16}, {10, 20}, {2, 18}, {18, 18}, {0, 10}, {20, 10}}, {{10, 18}, {10, 14}, {0, 6}});
  add("(R||R)+R", TSchematic(TTopology::ParallelThenSeries), {37, 13},
      {{28, 4}, {28, 8}, {20, 6}, {36, 6}, {18, 2}, {18, 10}}, {{28, 6}, {28, 2}, {36, 2}});
  add("(R+R)||R", TSchematic(TTopology::SeriesThenParallel), {37, 13},
      {{10, 0}, {26, 0}, {10, 8}, {24, 10}, {34, 2}, {34, 10}, {2, 6}, {0, 6}},
      {{10, 2}, {26, 2}, {10, 10}, {26, 8}, {36, 2}});
  // A divider of two single parts on the middle line y 4 (ground's, the tallest part): R1 (box
  // x 2..14, y 2..6), the tap (x 16..24, its dot 19..21 x 3..5, the stub x 20 down to y 8), R2
  // (box x 26..38) and ground (its lead x 40..42, bars at x 42, 44 and 46).
  add("divider R, R", TSchematic(TTopology::Single, TTopology::Single), {47, 9},
      {{8, 2},
       {8, 6},
       {0, 4},
       {17, 4},
       {19, 3},
       {21, 5},
       {20, 8},
       {32, 2},
       {40, 4},
       {42, 0},
       {42, 8},
       {44, 2},
       {44, 6},
       {46, 3},
       {46, 5}},
      {{8, 4}, {32, 4}, {18, 6}, {20, 0}, {44, 0}, {46, 1}, {46, 7}});
}

void TSchematicGlyphTest::Probes() {
  QFETCH(TSchematic, schematic);
  QFETCH(QSize, size);
  QFETCH(QList<QPoint>, ink);
  QFETCH(QList<QPoint>, paper);
  QCOMPARE(SchematicSize(schematic, Step), size);
  const QImage image = Drawn(schematic);
  for (const QPoint& point : ink) {
    QVERIFY2(image.pixel(point) == Ink,
             qPrintable(QStringLiteral("no ink at %1, %2").arg(point.x()).arg(point.y())));
  }
  for (const QPoint& point : paper) {
    QVERIFY2(image.pixel(point) == Paper,
             qPrintable(QStringLiteral("ink at %1, %2").arg(point.x()).arg(point.y())));
  }
  // Nothing beyond the glyph's size.
  for (int x = 0; x <= size.width(); ++x) QCOMPARE(image.pixel(x, size.height()), Paper);
  for (int y = 0; y <= size.height(); ++y) QCOMPARE(image.pixel(size.width(), y), Paper);
}

void TSchematicGlyphTest::StepFollowsTheText() {
  QCOMPARE(SchematicStep(10), 2);
  QCOMPARE(SchematicStep(15), 2);
  QCOMPARE(SchematicStep(18), 3);
  QCOMPARE(SchematicStep(30), 5);
  // A glyph scales with its step: R||R||R at step 4 is twice the steps of step 2.
  QCOMPARE(SchematicSize(TSchematic(TTopology::Parallel3), 4), QSize(41, 41));
}

void TSchematicGlyphTest::NetworksIcon() {
  const QImage icon = DrawNetworksIcon();
  QCOMPARE(icon.size(), QSize(32, 32));
  const auto colour = [&](int x, int y) { return icon.pixel(x, y); };
  // The resistors' outlines, bodies and bands, as the window icon's.
  QCOMPARE(colour(5, 7), Ink);           // left end of the upper resistor
  QCOMPARE(colour(7, 2), Ink);           // its cap's top edge
  QCOMPARE(colour(15, 4), Ink);          // its middle part's top edge
  QCOMPARE(colour(6, 5), 0xFFFFFFC0);    // cap body
  QCOMPARE(colour(7, 5), 0xFF9F0000);    // first band, dark red
  QCOMPARE(colour(12, 7), 0xFF000000);   // second band, black
  QCOMPARE(colour(17, 7), 0xFFFF0137);   // third band, bright red
  QCOMPARE(colour(22, 7), 0xFFC0C0C0);   // fourth band, silver
  QCOMPARE(colour(17, 24), 0xFFFF0137);  // the lower resistor's third band
  QCOMPARE(qAlpha(colour(10, 3)), 0);    // above the middle part, beside the cap: transparent
  // Rails, rung leads and the outer leads.
  for (int y = 7; y <= 24; ++y) {
    QCOMPARE(colour(2, y), Ink);
    QCOMPARE(colour(29, y), Ink);
  }
  QCOMPARE(colour(3, 7), Ink);
  QCOMPARE(colour(28, 24), Ink);
  QCOMPARE(colour(0, 15), Ink);
  QCOMPARE(colour(31, 15), Ink);
  QCOMPARE(qAlpha(colour(0, 7)), 0);
  QCOMPARE(qAlpha(colour(2, 6)), 0);
  QCOMPARE(qAlpha(colour(16, 15)), 0);  // between the rungs
}

QTEST_MAIN(TSchematicGlyphTest)
#include "schematic_glyph_test.moc"
