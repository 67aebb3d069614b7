// The program's icons and button pictures, probed pixel by pixel.

#include "app_pictures.h"

#include <QPixmap>
#include <QSet>
#include <QtTest>

#include "picture_probes.h"

using namespace kelvaro;

namespace {

constexpr QRgb Transparent = 0x00000000;

// The resistor's rows in each column: the end caps (columns 0-8 and 23-31) span rows 7 to 23,
// the middle part rows 9 to 21.
std::pair<int, int> ResistorRows(int x) {
  const bool cap = x <= 8 || x >= 23;
  return cap ? std::pair{7, 23} : std::pair{9, 21};
}

}  // namespace

class TAppPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void IconShapeFollowsCapsAndMiddle_data();
  void IconShapeFollowsCapsAndMiddle();
  void IconPixels_data();
  void IconPixels();
  void CalculatePictureIsTheIconOnWhite();
  void HelpPicture();
  void MakerMarkPicture();
  void ButtonPixmapClearsTheLowerLeftColour_data();
  void ButtonPixmapClearsTheLowerLeftColour();
};

void TAppPicturesTest::IconShapeFollowsCapsAndMiddle_data() {
  QTest::addColumn<QImage>("icon");
  QTest::newRow("window icon") << DrawWindowIcon();
  QTest::newRow("reference icon") << DrawReferenceIcon();
}

void TAppPicturesTest::IconShapeFollowsCapsAndMiddle() {
  QFETCH(QImage, icon);
  QCOMPARE(icon.size(), QSize(32, 32));
  QVERIFY(icon.hasAlphaChannel());
  for (int x = 0; x < 32; ++x) {
    const auto [top, bottom] = ResistorRows(x);
    for (int y = 0; y < 32; ++y) {
      const bool opaque = qAlpha(icon.pixel(x, y)) == 255;
      const bool transparent = icon.pixel(x, y) == Transparent;
      QVERIFY2(opaque || transparent,
               qPrintable(QString("partly transparent at %1,%2").arg(x).arg(y)));
      QVERIFY2(opaque == (y >= top && y <= bottom),
               qPrintable(QString("column %1 row %2: opaque %3").arg(x).arg(y).arg(opaque)));
    }
    // The outline: the first and last rows of every column are black.
    QCOMPARE(ColourName(icon, x, top), QString("#000000"));
    QCOMPARE(ColourName(icon, x, bottom), QString("#000000"));
  }
}

void TAppPicturesTest::IconPixels_data() {
  QTest::addColumn<QImage>("icon");
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<QString>("colour");
  struct TIcon {
    const char* Name;
    QImage Icon;
    const char* Body;
  };
  for (const TIcon& icon : {TIcon{"window", DrawWindowIcon(), "#FFFFC0"},
                            TIcon{"reference", DrawReferenceIcon(), "#EEEAB7"}}) {
    const auto row = [&](const char* what, int x, int y, const char* colour) {
      QTest::addRow("%s %s", icon.Name, what) << icon.Icon << x << y << QString(colour);
    };
    row("left edge outline", 0, 15, "#000000");
    row("right edge outline", 31, 15, "#000000");
    row("left cap body", 3, 15, icon.Body);
    row("left cap body near top", 3, 8, icon.Body);
    row("middle body", 16, 15, icon.Body);
    row("right cap body", 29, 20, icon.Body);
    for (int x : {6, 7, 8})
      row(qPrintable(QString("dark red band col %1").arg(x)), x, 12, "#9F0000");
    row("dark red band in the cap top", 7, 8, "#9F0000");
    for (int x : {12, 13, 14})
      row(qPrintable(QString("black band col %1").arg(x)), x, 15, "#000000");
    for (int x : {18, 19, 20}) row(qPrintable(QString("red band col %1").arg(x)), x, 15, "#FF0137");
    for (int x : {24, 25, 26})
      row(qPrintable(QString("grey band col %1").arg(x)), x, 15, "#C0C0C0");
    row("grey band in the cap bottom", 25, 22, "#C0C0C0");
    row("body left of the black band", 11, 15, icon.Body);
    row("body right of the red band", 21, 15, icon.Body);
    row("middle outline top", 16, 9, "#000000");
    row("middle outline bottom", 16, 21, "#000000");
  }
}

void TAppPicturesTest::IconPixels() {
  QFETCH(QImage, icon);
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(QString, colour);
  QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
  QCOMPARE(ColourName(icon, x, y), colour);
}

void TAppPicturesTest::CalculatePictureIsTheIconOnWhite() {
  const QImage picture = DrawCalculatePicture();
  const QImage icon = DrawWindowIcon();
  QCOMPARE(picture.size(), QSize(32, 32));
  QVERIFY(!picture.hasAlphaChannel());
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb expected = icon.pixel(x, y) == Transparent ? 0xFFFFFFFF : icon.pixel(x, y);
      QCOMPARE(ColourName(picture, x, y), ColourName(expected));
    }
  }
  // The button is 20 pixels high: what it cuts away above and below the resistor is blank.
  QCOMPARE(ColourName(picture, 0, 31), QString("#FFFFFF"));
}

void TAppPicturesTest::HelpPicture() {
  const QImage picture = DrawHelpPicture();
  QCOMPARE(picture.size(), QSize(80, 16));
  QVERIFY(!picture.hasAlphaChannel());
  QSet<QRgb> colours;
  bool hasGreen = false;
  int greenTop = 16, greenBottom = -1, greenRight = -1, darkLeft = 80;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 80; ++x) {
      const QRgb colour = picture.pixel(x, y);
      colours.insert(colour);
      hasGreen = hasGreen || ColourName(colour) == "#00C600";
      // Green and its paler edge shades: more green than red.
      if (qGreen(colour) > qRed(colour) + 32) {
        greenTop = std::min(greenTop, y);
        greenBottom = std::max(greenBottom, y);
        greenRight = std::max(greenRight, x);
      }
      if (IsInk(picture, x, y)) darkLeft = std::min(darkLeft, x);
    }
  }
  QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
  QCOMPARE(ColourName(picture, 0, 15), QString("#D6D6D6"));
  QVERIFY(hasGreen);
  QCOMPARE(greenBottom - greenTop + 1, 11);  // capitals 11 pixels high
  QVERIFY2(darkLeft > greenRight, "the dark question mark follows the green word");
}

void TAppPicturesTest::MakerMarkPicture() {
  const QImage picture = DrawMakerMarkPicture();
  QCOMPARE(picture.size(), QSize(80, 16));
  QSet<QRgb> colours;
  bool hasYellow = false;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 80; ++x) {
      const QColor colour = picture.pixelColor(x, y);
      colours.insert(colour.rgb());
      hasYellow = hasYellow || colour.name() == "#ffff00";
      // Every pixel lies between the light grey ground and yellow: red and green equal, blue
      // no higher than the ground's.
      QVERIFY2(colour.red() == colour.green() && colour.blue() <= 0xD6,
               qPrintable(QString("%1 at %2,%3").arg(colour.name()).arg(x).arg(y)));
    }
  }
  QVERIFY(colours.size() <= 16);
  QVERIFY(hasYellow);
  QCOMPARE(ColourName(picture, 0, 15), QString("#D6D6D6"));
}

void TAppPicturesTest::ButtonPixmapClearsTheLowerLeftColour_data() {
  QTest::addColumn<QImage>("picture");
  QTest::newRow("calculate") << DrawCalculatePicture();
  QTest::newRow("help") << DrawHelpPicture();
  QTest::newRow("maker's mark") << DrawMakerMarkPicture();
  QImage fixture(4, 3, QImage::Format_RGB32);  // red lower-left; a red pixel elsewhere too
  fixture.fill(Qt::blue);
  fixture.setPixel(0, 2, qRgb(255, 0, 0));
  fixture.setPixel(3, 0, qRgb(255, 0, 0));
  QTest::newRow("fixture") << fixture;
}

void TAppPicturesTest::ButtonPixmapClearsTheLowerLeftColour() {
  QFETCH(QImage, picture);
  const QImage keyed = ButtonPixmap(picture).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(keyed.size(), picture.size());
  const QRgb key = picture.pixel(0, picture.height() - 1);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) == key) {
        QCOMPARE(qAlpha(keyed.pixel(x, y)), 0);
      } else {
        QCOMPARE(keyed.pixel(x, y), picture.pixel(x, y) | 0xFF000000);
      }
    }
  }
}

QTEST_MAIN(TAppPicturesTest)
#include "app_pictures_test.moc"
