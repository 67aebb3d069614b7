// The Japanese guide picture: its band, fields, grid with pink cells, scroll bar, status bar and
// texts at their places.

#include "guide_picture.h"

#include <QtTest>

#include "app_pictures.h"
#include "picture_probes.h"

using namespace kelvaro;

namespace {

const QString Face = "#D6D3CE";
const QString White = "#FFFFFF";
const QString Pink = "#FFDFDE";
const QString Black = "#000000";
const QString Silver = "#C0C0C0";

// Grid geometry: a black frame at y 49, columns of 90, 55, 67, 62 and 60 pixels from x 1 with a
// line after each, rows of 13 pixels with a line after each from y 50 (the heading row first).
constexpr int ColumnLefts[] = {1, 92, 148, 216, 279};
int RowTop(int row) { return 50 + 14 * row; }

}  // namespace

class TGuidePictureTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void Pixels_data();
  void Pixels();
  void CellColours_data();
  void CellColours();
  void ThumbStandsTwoThirdsDown();
  void ResistorPictureOnTheBand();
  void TextsStandAtTheirPlaces();
  void LastRowsArePlainBackground();

 private:
  QImage Picture;
};

void TGuidePictureTest::initTestCase() { Picture = DrawJapaneseGuidePicture(); }

void TGuidePictureTest::Pixels_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<QString>("colour");
  QTest::newRow("band background") << 5 << 5 << Face;
  QTest::newRow("band background right") << 370 << 45 << Face;
  QTest::newRow("value field left frame") << 94 << 10 << Black;
  QTest::newRow("value field right frame") << 158 << 10 << Black;
  QTest::newRow("value field top frame") << 130 << 4 << Black;
  QTest::newRow("value field bottom frame") << 130 << 22 << Black;
  QTest::newRow("value field inside") << 150 << 8 << White;
  QTest::newRow("right of the value field") << 159 << 10 << Face;
  QTest::newRow("tolerance field left frame") << 94 << 30 << Black;
  QTest::newRow("tolerance field right frame") << 134 << 30 << Black;
  QTest::newRow("tolerance field top frame") << 120 << 24 << Black;
  QTest::newRow("tolerance field bottom frame") << 120 << 42 << Black;
  QTest::newRow("tolerance field inside") << 128 << 28 << White;
  QTest::newRow("grid frame top") << 200 << 49 << Black;
  QTest::newRow("grid frame bottom") << 200 << 126 << Black;
  QTest::newRow("grid frame left") << 0 << 90 << Black;
  QTest::newRow("grid frame right") << 373 << 90 << Black;
  QTest::newRow("heading column line") << 91 << 55 << Black;
  QTest::newRow("heading row line") << 120 << 63 << Black;
  QTest::newRow("data column line") << 91 << 70 << Silver;
  QTest::newRow("data row line") << 120 << 77 << Silver;
  QTest::newRow("strip right of the columns") << 345 << 90 << White;
  QTest::newRow("heading right of the columns") << 345 << 55 << White;
  QTest::newRow("between grid and status bar") << 200 << 127 << Face;
  QTest::newRow("status first panel top edge") << 50 << 129 << "#848284";
  QTest::newRow("status second panel top edge") << 200 << 129 << "#848284";
  QTest::newRow("between the status panels") << 101 << 138 << Face;
}

void TGuidePictureTest::Pixels() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(QString, colour);
  QCOMPARE(ColourName(Picture, x, y), colour);
}

void TGuidePictureTest::CellColours_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("colour");
  // Which cells are pink in the four rows and the top edge of the fifth.
  const bool pink[5][5] = {{false, false, false, false, false},
                           {false, false, false, false, false},
                           {true, true, true, false, true},
                           {true, false, false, false, false},
                           {true, false, true, false, true}};
  for (int column = 0; column < 5; ++column) {
    QTest::addRow("heading %d", column) << 0 << column << Face;
    for (int row = 1; row <= 5; ++row) {
      QTest::addRow("row %d column %d", row, column)
          << row << column << (pink[row - 1][column] ? Pink : White);
    }
  }
}

void TGuidePictureTest::CellColours() {
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QString, colour);
  // The cell's top-left corner: texts stand 2 pixels in, so the corner shows the fill.
  const int x = ColumnLefts[column];
  QCOMPARE(ColourName(Picture, x, RowTop(row)), colour);
  QCOMPARE(ColourName(Picture, x + 1, RowTop(row)), colour);
  QCOMPARE(GuideColumnLeft(column), x);
  QCOMPARE(GuideRowTop(row), RowTop(row));
}

void TGuidePictureTest::ThumbStandsTwoThirdsDown() {
  const QRect bar = GuideScrollBar;
  const int x = bar.center().x();
  QCOMPARE(bar.right(), 372);  // inside the frame, at the right
  // Arrow buttons, square, at both ends; the thumb is the face-coloured stretch between them.
  const int trackTop = bar.top() + bar.width();
  const int trackBottom = bar.bottom() - bar.width();
  int thumbTop = -1, thumbBottom = -1;
  for (int y = trackTop + 1; y < trackBottom; ++y) {
    if (ColourName(Picture, x, y) != Face) continue;
    if (thumbTop < 0) thumbTop = y;
    thumbBottom = y;
  }
  QVERIFY(thumbTop > 0);
  const double centre = (thumbTop + thumbBottom) / 2.0;
  const double share = (centre - trackTop) / (trackBottom - trackTop);
  QVERIFY2(share > 0.55 && share < 0.8, qPrintable(QString::number(share)));
  QVERIFY(InkBounds(Picture, QRect(bar.left(), bar.top(), bar.width(), bar.width())));
  QVERIFY(InkBounds(Picture, QRect(bar.left(), trackBottom, bar.width(), bar.width())));
}

void TGuidePictureTest::ResistorPictureOnTheBand() {
  const QImage resistor = DrawCalculatePicture();
  const QPoint at = GuideResistorPicture;
  QVERIFY(std::abs(at.x() - 199) <= 3);
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb source = resistor.pixel(x, y + 7);
      const QString expected = source == 0xFFFFFFFF ? Face : ColourName(source);
      QCOMPARE(ColourName(Picture, at.x() + x, at.y() + y), expected);
    }
  }
}

void TGuidePictureTest::TextsStandAtTheirPlaces() {
  for (const TGuideLabel& label : GuideLabels) {
    const QRect firstCharacter(label.Left - 1, label.CentreY - 7, 10, 14);
    const auto ink = InkBounds(Picture, firstCharacter);
    QVERIFY2(ink, label.Text);
    QVERIFY2(ink->left() >= label.Left && ink->left() <= label.Left + 2, label.Text);
  }
  // The headings and the cells of the first four rows carry text; the fifth row shows only its
  // top edge.
  for (int row = 0; row <= 4; ++row) {
    for (int column = 0; column < 5; ++column) {
      const QRect cell(ColumnLefts[column], RowTop(row), 20, 13);
      QVERIFY2(InkBounds(Picture, cell),
               qPrintable(QString("row %1 column %2").arg(row).arg(column)));
    }
  }
  const QRect fifth(1, RowTop(5), 338, 126 - RowTop(5));
  QVERIFY(!InkBounds(Picture, fifth));
}

void TGuidePictureTest::LastRowsArePlainBackground() {
  for (int y : {149, 150}) {
    for (int x = 0; x < Picture.width(); ++x) QCOMPARE(ColourName(Picture, x, y), Face);
  }
}

QTEST_MAIN(TGuidePictureTest)
#include "guide_picture_test.moc"
