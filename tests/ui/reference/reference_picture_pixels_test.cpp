// Pixel probes of the reference pictures at the places and in the colours they are drawn with:
// sizes and depths, grid lines and double lines, the colour swatches and sample bands, the bar
// between the colour tables, and the wires, zigzags and dots of the series and parallel sketch.

#include <QtTest>

#include "guide_picture.h"
#include "picture_probes.h"
#include "resistor_reference_pictures.h"
#include "value_reference_pictures.h"

using namespace kelvaro;

namespace {

const QString Grid = "#C6C3C6";
const QString White = "#FFFFFF";
const QString Black = "#000000";

// Colour code rows: two heading rows of 11 pixels, each with a double line below, then data rows
// of 11 pixels and a grid line.
int ColourRowTop(int dataRow) { return 28 + 12 * dataRow; }

bool IsGrey(const QColor& colour) {
  return std::abs(colour.red() - colour.green()) <= 8 &&
         std::abs(colour.green() - colour.blue()) <= 8;
}

}  // namespace

class TReferencePicturePixelsTest : public QObject {
  Q_OBJECT

 private slots:
  void SizesAndDepths_data();
  void SizesAndDepths();
  void GridLines_data();
  void GridLines();
  void StandardValuesHeadingHasNoLinesLeftOfTheUnit();
  void SwatchesFormOneColumnOfBlocks_data();
  void SwatchesFormOneColumnOfBlocks();
  void SampleBands_data();
  void SampleBands();
  void BarBetweenTheColourTables();
  void SketchIsGreysOnly();
  void SketchWiresAndDots_data();
  void SketchWiresAndDots();
  void SketchZigzagsAndBranchesAreMidGrey_data();
  void SketchZigzagsAndBranchesAreMidGrey();
  void SketchWords_data();
  void SketchWords();
};

void TReferencePicturePixelsTest::SizesAndDepths_data() {
  QTest::addColumn<QImage>("picture");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<int>("depth");
  QTest::newRow("standard values") << DrawStandardValuesPicture() << QSize(437, 56) << 32;
  QTest::newRow("colour code") << DrawColourCodePicture() << QSize(330, 195) << 32;
  QTest::newRow("series and parallel") << DrawSeriesParallelPicture() << QSize(85, 83) << 8;
  QTest::newRow("value codes") << DrawValueCodesPicture() << QSize(258, 149) << 32;
  QTest::newRow("tolerance codes") << DrawToleranceCodesPicture() << QSize(208, 163) << 32;
  QTest::newRow("resistor dimensions") << DrawResistorDimensionsPicture() << QSize(244, 136) << 32;
  QTest::newRow("Japanese guide") << DrawJapaneseGuidePicture() << QSize(374, 151) << 32;
}

void TReferencePicturePixelsTest::SizesAndDepths() {
  QFETCH(QImage, picture);
  QFETCH(QSize, size);
  QFETCH(int, depth);
  QCOMPARE(picture.size(), size);
  QCOMPARE(picture.depth(), depth);
  QVERIFY(!picture.hasAlphaChannel());
}

void TReferencePicturePixelsTest::GridLines_data() {
  QTest::addColumn<QImage>("picture");
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<QString>("colour");
  const QImage values = DrawStandardValuesPicture();
  // Rows 14 pixels apart; label column 0-23, narrow column 25-28, values of 16 from x 30.
  for (int y : {13, 27, 41, 55})
    QTest::addRow("standard values row line y %d", y) << values << 27 << y << Grid;
  QTest::newRow("standard values between rows") << values << 27 << 20 << White;
  for (int x : {24, 29, 46, 63, 420}) {
    QTest::addRow("standard values column line x %d", x) << values << x << 34 << Grid;
  }

  const QImage colours = DrawColourCodePicture();
  // Double lines under the heading row (y 11-13) and the column-heading row (y 25-27).
  for (const auto& [y, colour] : {std::pair{11, Grid},
                                  {12, White},
                                  {13, Grid},
                                  {25, Grid},
                                  {26, White},
                                  {27, Grid},
                                  {39, Grid},
                                  {28 + 12 * 13 + 10, White}}) {
    QTest::addRow("colour code y %d left", y) << colours << 150 << y << colour;
    QTest::addRow("colour code y %d right", y) << colours << 320 << y << colour;
  }

  // The second window's pictures: a line along the top edge, a heading row of 12 pixels, a double
  // line, a column-heading row of 12 pixels, a double line, then data rows of 12 and a line.
  struct TCodePicture {
    const char* Name;
    QImage Picture;
    int X;  // inside an empty stretch of every row
  };
  for (const TCodePicture& code :
       {TCodePicture{"value codes", DrawValueCodesPicture(), 2},
        TCodePicture{"tolerance codes", DrawToleranceCodesPicture(), 1},
        TCodePicture{"dimensions", DrawResistorDimensionsPicture(), 2}}) {
    for (const auto& [y, colour] : {std::pair{0, Grid},
                                    {1, White},
                                    {13, Grid},
                                    {14, White},
                                    {15, Grid},
                                    {28, Grid},
                                    {29, White},
                                    {30, Grid},
                                    {43, Grid},
                                    {56, Grid}}) {
      QTest::addRow("%s y %d", code.Name, y) << code.Picture << code.X << y << colour;
    }
  }
  const QImage valueCodes = DrawValueCodesPicture();
  QTest::newRow("value codes dark left edge") << valueCodes << 0 << 80 << "#848284";
  QTest::newRow("value codes first column line") << valueCodes << 32 << 80 << Grid;
  const QImage tolerance = DrawToleranceCodesPicture();
  QTest::newRow("tolerance codes no left edge") << tolerance << 0 << 80 << White;
  QTest::newRow("tolerance codes first column line") << tolerance << 30 << 80 << Grid;
  const QImage dimensions = DrawResistorDimensionsPicture();
  QTest::newRow("dimensions grey left edge") << dimensions << 0 << 80 << Grid;
  QTest::newRow("dimensions first column line") << dimensions << 72 << 80 << Grid;
  // "MAX. Voltage" spans the last two columns: no line between them in the column-heading row.
  QTest::newRow("dimensions voltage heading span")
      << dimensions << 1 + 72 + 49 + 43 + 38 << 17 << White;
  QTest::newRow("dimensions voltage data line")
      << dimensions << 1 + 72 + 49 + 43 + 38 << 40 << Grid;
}

void TReferencePicturePixelsTest::GridLines() {
  QFETCH(QImage, picture);
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(QString, colour);
  QCOMPARE(ColourName(picture, x, y), colour);
}

void TReferencePicturePixelsTest::StandardValuesHeadingHasNoLinesLeftOfTheUnit() {
  const QImage picture = DrawStandardValuesPicture();
  constexpr int UnitLeft = 30 + 7 * 17;  // the eighth value column
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < UnitLeft; ++x) {
      QVERIFY2(ColourName(picture, x, y) != Grid,
               qPrintable(QString("line at %1,%2").arg(x).arg(y)));
    }
  }
  // Right of the unit mark the heading row has its column lines.
  QCOMPARE(ColourName(picture, UnitLeft + 16, 6), Grid);
  QCOMPARE(ColourName(picture, UnitLeft + 16 + 17, 6), Grid);
}

void TReferencePicturePixelsTest::SwatchesFormOneColumnOfBlocks_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("colour");
  const char* const swatches[] = {"#000000", "#9C3000", "#FF0000", "#FF6500", "#FFFF00", "#008200",
                                  "#0000FF", "#840084", "#848284", "#FFFFFF", "#FFCF00", "#C6C3C6"};
  for (int row = 0; row < 12; ++row) {
    QTest::addRow("%s", ColourCodeRows[static_cast<std::size_t>(row)].Name)
        << row << QString(swatches[row]);
  }
}

void TReferencePicturePixelsTest::SwatchesFormOneColumnOfBlocks() {
  QFETCH(int, row);
  QFETCH(QString, colour);
  const QImage picture = DrawColourCodePicture();
  // The swatch: x 46 to 86, 41 pixels, and all 12 rows of its cell, the grid line included.
  const int top = ColourRowTop(row);
  for (int y = top; y < top + 12; ++y) {
    for (int x : {46, 66, 86}) QCOMPARE(ColourName(picture, x, y), colour);
  }
  QCOMPARE(ColourName(picture, 45, top + 5), Grid);  // the name column's line
  if (colour != White) QCOMPARE(ColourName(picture, 87, top + 1), White);
}

void TReferencePicturePixelsTest::SampleBands_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<QStringList>("bands");
  const QString brown = "#9C3000", black = "#000000", red = "#FF0000", orange = "#FF6500",
                yellow = "#FFFF00", green = "#008200", blue = "#0000FF", violet = "#840084",
                white = "#FFFFFF";
  const QList<QStringList> bands = {
      {brown, black, blue},  {yellow, violet, green}, {brown, black, green}, {brown, black, yellow},
      {red, violet, orange}, {brown, black, orange},  {brown, black, red},   {orange, white, brown},
      {brown, black, brown}, {brown, black, black},   {white, white, white}, {white, white, white},
      {white, white, white}, {white, white, white},
  };
  for (int row = 0; row < 14; ++row) {
    QTest::addRow("%s", SampleRows[static_cast<std::size_t>(row)].Code) << row << bands[row];
  }
}

void TReferencePicturePixelsTest::SampleBands() {
  QFETCH(int, row);
  QFETCH(QStringList, bands);
  const QImage picture = DrawColourCodePicture();
  const int top = ColourRowTop(row);
  // Bands of 18 pixels (with their lines) at x 216, 236 and 256, 2-pixel empty columns between.
  const int lefts[] = {216, 236, 256};
  for (int b = 0; b < 3; ++b) {
    const QString& colour = bands[b];
    for (int x : {lefts[b], lefts[b] + 9, lefts[b] + 17}) {
      if (colour == White && x == lefts[b] + 17) continue;  // an empty cell keeps its line
      QCOMPARE(ColourName(picture, x, top), colour);
      // A coloured band also covers its grid line below, so that blocks run together.
      if (colour != White) QCOMPARE(ColourName(picture, x, top + 11), colour);
    }
    if (colour != White) {
      QCOMPARE(RunLength(picture, lefts[b], top + 3), 18);
      QCOMPARE(ColourName(picture, lefts[b] + 18, top + 3), White);
    }
  }
}

void TReferencePicturePixelsTest::BarBetweenTheColourTables() {
  const QImage picture = DrawColourCodePicture();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = ColourCodeBarLeft; x < ColourCodeBarLeft + ColourCodeBarWidth; ++x) {
      const QColor colour = picture.pixelColor(x, y);
      QVERIFY2(IsGrey(colour) && colour != Qt::white && colour.lightness() > 128,
               qPrintable(QString("%1 at %2,%3").arg(colour.name()).arg(x).arg(y)));
      QCOMPARE(picture.pixel(x, y), picture.pixel(x, 100));  // the same down the whole bar
    }
  }
  // A highlight line, a shadow line, then mid greys.
  const auto lightness = [&](int x) { return picture.pixelColor(x, 100).lightness(); };
  QVERIFY(lightness(182) > lightness(183));
  QVERIFY(lightness(183) < lightness(184));
  QCOMPARE(ColourName(picture, 181, 100), Grid);  // the left table's last line
  QCOMPARE(ColourName(picture, 188, 26), White);  // the right table's first column
}

void TReferencePicturePixelsTest::SketchIsGreysOnly() {
  const QImage picture = DrawSeriesParallelPicture();
  QCOMPARE(picture.format(), QImage::Format_Indexed8);
  QCOMPARE(picture.colorCount(), 256);
  for (const QRgb colour : picture.colorTable())
    QVERIFY(IsGrey(QColor(colour)) && qRed(colour) == qBlue(colour));
  QCOMPARE(ColourName(picture, 0, 0), White);
}

void TReferencePicturePixelsTest::SketchWiresAndDots_data() {
  QTest::addColumn<QRect>("area");
  QTest::addColumn<QString>("colour");
  QTest::newRow("series wire left") << QRect(6, 19, 17, 1) << Black;
  QTest::newRow("series wire middle") << QRect(36, 19, 15, 1) << Black;
  QTest::newRow("series wire right") << QRect(64, 19, 17, 1) << Black;
  QTest::newRow("series wire ends") << QRect(5, 19, 1, 1) << White;
  QTest::newRow("series wire ends right") << QRect(81, 19, 1, 1) << White;
  QTest::newRow("feed wire left") << QRect(6, 53, 10, 1) << Black;
  QTest::newRow("feed wire right") << QRect(64, 53, 17, 1) << Black;
  QTest::newRow("left junction dot") << QRect(16, 52, 3, 3) << Black;
  QTest::newRow("right junction dot") << QRect(61, 52, 3, 3) << Black;
  QTest::newRow("beside the left dot") << QRect(15, 51, 1, 1) << White;
  QTest::newRow("upper branch left") << QRect(18, 42, 16, 1) << Black;
  QTest::newRow("upper branch right") << QRect(47, 42, 15, 1) << Black;
  QTest::newRow("lower branch left") << QRect(18, 65, 16, 1) << Black;
  QTest::newRow("lower branch right") << QRect(47, 65, 15, 1) << Black;
  QTest::newRow("inside the network") << QRect(25, 47, 30, 3) << White;
}

void TReferencePicturePixelsTest::SketchWiresAndDots() {
  QFETCH(QRect, area);
  QFETCH(QString, colour);
  const QImage picture = DrawSeriesParallelPicture();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) QCOMPARE(ColourName(picture, x, y), colour);
  }
}

void TReferencePicturePixelsTest::SketchZigzagsAndBranchesAreMidGrey_data() {
  QTest::addColumn<QRect>("area");   // where the drawing stays
  QTest::addColumn<bool>("zigzag");  // a zigzag 8 rows tall, or a vertical line
  QTest::newRow("series first") << QRect(23, 15, 13, 8) << true;
  QTest::newRow("series second") << QRect(51, 15, 13, 8) << true;
  QTest::newRow("upper branch") << QRect(34, 38, 13, 8) << true;
  QTest::newRow("lower branch") << QRect(34, 61, 13, 8) << true;
  QTest::newRow("left branch line") << QRect(17, 43, 1, 8) << false;
  QTest::newRow("right branch line") << QRect(62, 56, 1, 9) << false;
}

void TReferencePicturePixelsTest::SketchZigzagsAndBranchesAreMidGrey() {
  QFETCH(QRect, area);
  QFETCH(bool, zigzag);
  const QImage picture = DrawSeriesParallelPicture();
  int midGrey = 0, lighterGrey = 0;
  int top = area.bottom(), bottom = area.top();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const int level = qGray(picture.pixel(x, y));
      QVERIFY2(level > 40, qPrintable(QString("black at %1,%2").arg(x).arg(y)));
      if (level < 160)
        ++midGrey;
      else if (level < 255)
        ++lighterGrey;
      if (level < 255) top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  QVERIFY(midGrey > 0);
  if (!zigzag) {
    QCOMPARE(midGrey, area.height());
    // Lighter grey edges on both sides of the line.
    QVERIFY(qGray(picture.pixel(area.left() - 1, area.center().y())) < 255);
    QVERIFY(qGray(picture.pixel(area.left() + 1, area.center().y())) < 255);
    return;
  }
  QVERIFY(lighterGrey > 0);
  QCOMPARE(bottom - top + 1, 8);
  // Nothing of the zigzag above or below its 8 rows.
  for (int x = area.left(); x <= area.right(); ++x) {
    QCOMPARE(ColourName(picture, x, area.top() - 1), White);
    QCOMPARE(ColourName(picture, x, area.bottom() + 1), White);
  }
}

void TReferencePicturePixelsTest::SketchWords_data() {
  QTest::addColumn<QRect>("area");  // rows of the word, from its first column to the right edge
  QTest::addColumn<int>("letters");
  QTest::newRow(SeriesWord) << QRect(23, 3, 85 - 23, 9) << 6;
  QTest::newRow(ParallelWord) << QRect(20, 70, 85 - 20, 9) << 8;
}

void TReferencePicturePixelsTest::SketchWords() {
  QFETCH(QRect, area);
  QFETCH(int, letters);
  const QImage picture = DrawSeriesParallelPicture();
  const auto ink = InkBounds(picture, area.adjusted(-3, -3, 0, 3));
  QVERIFY(ink);
  QVERIFY2(std::abs(ink->left() - area.left()) <= 1, qPrintable(QString::number(ink->left())));
  QCOMPARE(ink->top(), area.top());
  QCOMPARE(ink->bottom(), area.bottom());
  // Every letter stands apart: a blank column between each one's ink and the next one's.
  int runs = 0;
  bool inLetter = false;
  for (int x = ink->left(); x <= ink->right(); ++x) {
    bool inked = false;
    for (int y = ink->top(); y <= ink->bottom(); ++y)
      inked = inked || ColourName(picture, x, y) != White;
    if (inked && !inLetter) ++runs;
    inLetter = inked;
  }
  QCOMPARE(runs, letters);
}

QTEST_MAIN(TReferencePicturePixelsTest)
#include "reference_picture_pixels_test.moc"
