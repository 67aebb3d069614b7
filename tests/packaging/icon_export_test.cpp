// The icon files written for the desktop (hicolor PNG files) and for Windows (.ico) hold the
// window icon's drawing at each size, pixel for pixel, transparency included.

#include "icon_export.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QTemporaryDir>
#include <QtTest>

#include "app_pictures.h"
#include "ico_file.h"

namespace {

const QList<int> ExportedEdges{32, 64, 128, 256};
const QString IconName = QStringLiteral("org.example.kelvaro");

// Where `icon` differs from `art` scaled up by nearest neighbour, or an empty string if nowhere.
QString FirstDifference(const QImage& icon, const QImage& art) {
  const QImage actual = icon.convertToFormat(QImage::Format_ARGB32);
  const QImage drawing = art.convertToFormat(QImage::Format_ARGB32);
  const int factor = actual.width() / drawing.width();
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb expected = drawing.pixel(x / factor, y / factor);
      if (actual.pixel(x, y) != expected) {
        return QStringLiteral("pixel (%1, %2) is #%3, drawing has #%4")
            .arg(x)
            .arg(y)
            .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
            .arg(expected, 8, 16, QLatin1Char('0'));
      }
    }
  }
  return {};
}

}  // namespace

class TIconExportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void hicolorIconMatchesTheDrawing_data();
  void hicolorIconMatchesTheDrawing();
  void icoFileHoldsEverySizeInOrder();
  void sizesThatAreNotWholeMultiplesAreRefused_data();
  void sizesThatAreNotWholeMultiplesAreRefused();
  void icoRefusesImagesLargerThanItsDirectoryCanDescribe();

 private:
  QImage Art;
  QTemporaryDir ThemeDir;
};

void TIconExportTest::initTestCase() {
  Art = kelvaro::DrawWindowIcon();
  QCOMPARE(Art.size(), QSize(32, 32));
  // A drawing with both transparent and opaque pixels, so that a matching copy cannot be blank.
  QCOMPARE(qAlpha(Art.pixel(0, 0)), 0);
  QCOMPARE(qAlpha(Art.pixel(16, 15)), 255);
  QVERIFY(ThemeDir.isValid());
  QCOMPARE(kelvaro::WriteHicolorIcons(Art, ExportedEdges, ThemeDir.path(), IconName), QString());
}

void TIconExportTest::hicolorIconMatchesTheDrawing_data() {
  QTest::addColumn<int>("edge");
  for (const int edge : ExportedEdges) QTest::addRow("%dx%d", edge, edge) << edge;
}

void TIconExportTest::hicolorIconMatchesTheDrawing() {
  QFETCH(int, edge);
  const QString path =
      QStringLiteral("%1/%2x%2/apps/%3.png").arg(ThemeDir.path()).arg(edge).arg(IconName);
  QImageReader reader(path);
  QCOMPARE(reader.format(), QByteArray("png"));
  const QImage icon = reader.read();
  QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
  QCOMPARE(icon.size(), QSize(edge, edge));
  QVERIFY(icon.hasAlphaChannel());
  const QString difference = FirstDifference(icon, Art);
  QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TIconExportTest::icoFileHoldsEverySizeInOrder() {
  const QString path = ThemeDir.filePath(QStringLiteral("kelvaro.ico"));
  QCOMPARE(kelvaro::WriteIcoFile(Art, ExportedEdges, path), QString());

  QImageReader reader(path, "ico");
  QCOMPARE(reader.imageCount(), static_cast<int>(ExportedEdges.size()));
  for (int i = 0; i < ExportedEdges.size(); ++i) {
    QVERIFY(reader.jumpToImage(i));
    const QImage icon = reader.read();
    QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(icon.size(), QSize(ExportedEdges[i], ExportedEdges[i]));
    const QString difference = FirstDifference(icon, Art);
    QVERIFY2(difference.isEmpty(),
             qPrintable(QStringLiteral("image %1: %2").arg(i).arg(difference)));
  }
}

void TIconExportTest::sizesThatAreNotWholeMultiplesAreRefused_data() {
  QTest::addColumn<QList<int>>("edges");
  QTest::newRow("half") << QList<int>{32, 16};
  QTest::newRow("one and a half") << QList<int>{48};
  QTest::newRow("zero") << QList<int>{0};
  QTest::newRow("negative") << QList<int>{-32};
  QTest::newRow("none") << QList<int>{};
}

void TIconExportTest::sizesThatAreNotWholeMultiplesAreRefused() {
  QFETCH(QList<int>, edges);
  const QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QVERIFY(!kelvaro::WriteHicolorIcons(Art, edges, dir.path(), IconName).isEmpty());
  const QString icoPath = dir.filePath(QStringLiteral("kelvaro.ico"));
  QVERIFY(!kelvaro::WriteIcoFile(Art, edges, icoPath).isEmpty());
  // Nothing is half written: no PNG for the acceptable sizes before the bad one, no .ico.
  QVERIFY(QDir(dir.path()).isEmpty());
}

void TIconExportTest::icoRefusesImagesLargerThanItsDirectoryCanDescribe() {
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("kelvaro.ico"));
  QVERIFY(!kelvaro::WriteIcoFile(Art, {32, kelvaro::IcoMaxEdge * 2}, path).isEmpty());
  QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TIconExportTest)
#include "icon_export_test.moc"
