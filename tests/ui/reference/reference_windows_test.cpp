// The three reference windows: settings, controls and their places, background, scroll bars, and
// how showing, closing and minimising behave.

#include <QFontDatabase>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "app_fonts.h"
#include "app_pictures.h"
#include "guide_picture.h"
#include "layout_scale.h"
#include "picture_probes.h"
#include "reference_window.h"
#include "resistor_info.h"
#include "resistor_info2.h"
#include "resistor_info3.h"
#include "resistor_reference_pictures.h"
#include "show_reference_window.h"
#include "value_reference_pictures.h"

using namespace kelvaro;

namespace {

// Where the controls of a window lie: from its content area's top-left corner.
QRect PlaceInWindow(const QWidget* control, const QWidget* window) {
  return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// Places are measured on the shown window, where the scroll area has laid out its viewport.
bool ShowAndWait(QWidget* window) {
  ShowReferenceWindow(window);
  return QTest::qWaitForWindowExposed(window);
}

QImage LabelPicture(const QLabel* label) {
  return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TReferenceWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void WindowSettings_data();
  void WindowSettings();
  void ControlsAtTheirPlaces_data();
  void ControlsAtTheirPlaces();
  void NoControlOverlapsAnother_data();
  void NoControlOverlapsAnother();
  void NoticeAboveTheName_data();
  void NoticeAboveTheName();
  void BackgroundShowsAroundThePictures_data();
  void BackgroundShowsAroundThePictures();
  void ScrollBarsOnlyWhenSmallerThanTheContent_data();
  void ScrollBarsOnlyWhenSmallerThanTheContent();
  void GuideWindowCutsOffInsteadOfScrolling();

  void FirstShowAtTheLaidOutPlace();
  void ShowingTwiceRaisesTheSameWindow();
  void ShowingAfterCloseKeepsPlaceAndSize();
  void MinimisedWindowStaysMinimised();
  void ClosingOneLeavesTheOthers();

  void LayoutScaleRounding_data();
  void LayoutScaleRounding();
  void LayoutScaleFollowsTheScreen();

 private:
  QWidget* Window(int index) const;

  std::unique_ptr<QWidget> Main;
  TForm2* ResistorForm = nullptr;
  TForm3* ValuesForm = nullptr;
  TForm4* GuideForm = nullptr;
};

void TReferenceWindowsTest::init() {
  Main = std::make_unique<QWidget>();
  Main->setWindowTitle("main");
  Main->setGeometry(224, 117, 356, 268);
  ResistorForm = new TForm2(Main.get());
  ValuesForm = new TForm3(Main.get());
  GuideForm = new TForm4(Main.get());
}

void TReferenceWindowsTest::cleanup() { Main.reset(); }

QWidget* TReferenceWindowsTest::Window(int index) const {
  QWidget* const windows[] = {ResistorForm, ValuesForm, GuideForm};
  return windows[index];
}

void TReferenceWindowsTest::WindowSettings_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QPoint>("position");
  QTest::addColumn<QSize>("clientSize");
  QTest::addColumn<int>("fontPixelHeight");
  QTest::newRow("TForm2") << 0 << QPoint(326, 305) << QSize(443, 261) << 11;
  QTest::newRow("TForm3") << 1 << QPoint(360, 265) << QSize(477, 297) << 11;
  QTest::newRow("TForm4") << 2 << QPoint(372, 216) << QSize(374, 149) << 12;
}

void TReferenceWindowsTest::WindowSettings() {
  QFETCH(int, window);
  QFETCH(QPoint, position);
  QFETCH(QSize, clientSize);
  QFETCH(int, fontPixelHeight);
  QWidget* const form = Window(window);
  QVERIFY(form->isWindow());
  QVERIFY(!form->isVisible());
  QCOMPARE(form->windowTitle(), QString("Reference"));
  QCOMPARE(form->pos(), position);
  QCOMPARE(form->size(), clientSize);
  QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
  QCOMPARE(form->font().pixelSize(), fontPixelHeight);
  const QString family = window == 2 ? GothicFamily() : TahomaFamily();
  QCOMPARE(form->font().family(), family);
  if (window != 2 && QFile::exists("/usr/share/wine/fonts/tahoma.ttf")) {
    QCOMPARE(family, QString("Tahoma"));
  }
  const QImage icon =
      form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(icon, DrawReferenceIcon());
}

void TReferenceWindowsTest::ControlsAtTheirPlaces_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("place");
  QTest::addColumn<QImage>("picture");
  QTest::newRow("TForm2 Image2") << 0 << "Image2" << QRect(4, 4, 439, 57)
                                 << DrawStandardValuesPicture();
  QTest::newRow("TForm2 Image4") << 0 << "Image4" << QRect(356, 64, 85, 85)
                                 << DrawSeriesParallelPicture();
  QTest::newRow("TForm2 Image1") << 0 << "Image1" << QRect(4, 64, 333, 197)
                                 << DrawColourCodePicture();
  QTest::newRow("TForm3 Image2") << 1 << "Image2" << QRect(4, 4, 261, 153)
                                 << DrawValueCodesPicture();
  QTest::newRow("TForm3 Image1") << 1 << "Image1" << QRect(268, 4, 209, 165)
                                 << DrawToleranceCodesPicture();
  QTest::newRow("TForm3 Image3") << 1 << "Image3" << QRect(5, 160, 245, 137)
                                 << DrawResistorDimensionsPicture();
  QTest::newRow("TForm4 Image1") << 2 << "Image1" << QRect(0, 0, 374, 151)
                                 << DrawJapaneseGuidePicture();
}

void TReferenceWindowsTest::ControlsAtTheirPlaces() {
  QFETCH(int, window);
  QFETCH(QString, name);
  QFETCH(QRect, place);
  QFETCH(QImage, picture);
  QWidget* const form = Window(window);
  QVERIFY(ShowAndWait(form));
  const auto* const label = form->findChild<QLabel*>(name);
  QVERIFY(label);
  QCOMPARE(PlaceInWindow(label, form), place);
  QCOMPARE(label->pixmap().size(), picture.size());
  QCOMPARE(LabelPicture(label), picture.convertToFormat(QImage::Format_RGB32));
}

void TReferenceWindowsTest::NoControlOverlapsAnother_data() {
  QTest::addColumn<int>("window");
  QTest::newRow("TForm2") << 0;
  QTest::newRow("TForm3") << 1;
}

void TReferenceWindowsTest::NoControlOverlapsAnother() {
  QFETCH(int, window);
  QWidget* const form = Window(window);
  const QList<QLabel*> controls = form->findChildren<QLabel*>();
  QCOMPARE(controls.size(), 5);
  for (int i = 0; i < controls.size(); ++i) {
    for (int j = i + 1; j < controls.size(); ++j) {
      QVERIFY2(!PlaceInWindow(controls[i], form).intersects(PlaceInWindow(controls[j], form)),
               qPrintable(controls[i]->objectName() + " and " + controls[j]->objectName()));
    }
  }
}

void TReferenceWindowsTest::NoticeAboveTheName_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QPoint>("noticeAt");
  QTest::addColumn<QPoint>("nameAt");
  QTest::newRow("TForm2") << 0 << QPoint(364, 228) << QPoint(364, 240);
  QTest::newRow("TForm3") << 1 << QPoint(396, 264) << QPoint(396, 276);
}

void TReferenceWindowsTest::NoticeAboveTheName() {
  QFETCH(int, window);
  QFETCH(QPoint, noticeAt);
  QFETCH(QPoint, nameAt);
  QWidget* const form = Window(window);
  QVERIFY(ShowAndWait(form));
  const auto* const notice = form->findChild<QLabel*>("Label2");
  const auto* const name = form->findChild<QLabel*>("Label1");
  QVERIFY(notice && name);
  QCOMPARE(notice->text(), QString(MakerNotice));
  QCOMPARE(name->text(), QString(MakerName));
  QCOMPARE(PlaceInWindow(notice, form).topLeft(), noticeAt);
  QCOMPARE(PlaceInWindow(name, form).topLeft(), nameAt);
  for (const QLabel* label : {notice, name}) {
    // One line that the label is sized to, opaque, inside the content.
    QVERIFY(!label->text().contains('\n'));
    QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    QCOMPARE(label->height(), label->fontMetrics().height());
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->font(), form->font());
    QVERIFY(PlaceInWindow(label, form).right() < form->width());
  }
}

void TReferenceWindowsTest::BackgroundShowsAroundThePictures_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QPoint>("background");  // a point no control covers
  QTest::addColumn<QPoint>("strip");       // inside a picture control, outside its picture
  QTest::newRow("TForm2") << 0 << QPoint(346, 200) << QPoint(441, 30);
  QTest::newRow("TForm3") << 1 << QPoint(300, 230) << QPoint(100, 157);
}

void TReferenceWindowsTest::BackgroundShowsAroundThePictures() {
  QFETCH(int, window);
  QFETCH(QPoint, background);
  QFETCH(QPoint, strip);
  QWidget* const form = Window(window);
  QVERIFY(ShowAndWait(form));
  const QImage shot = form->grab().toImage();
  const QString buttonFace = form->palette().color(QPalette::Button).name(QColor::HexRgb).toUpper();
  QCOMPARE(ColourName(shot, background.x(), background.y()), buttonFace);
  QCOMPARE(ColourName(shot, strip.x(), strip.y()), buttonFace);
  // The pictures themselves, unscaled, on their controls' top-left corners.
  const auto* const first = form->findChild<QLabel*>("Image2");
  const QImage picture = LabelPicture(first);
  const QPoint at = PlaceInWindow(first, form).topLeft();
  for (const QPoint p :
       {QPoint(0, 0), QPoint(20, 30), QPoint(picture.width() - 1, picture.height() - 1)}) {
    QCOMPARE(ColourName(shot, at.x() + p.x(), at.y() + p.y()), ColourName(picture, p.x(), p.y()));
  }
}

void TReferenceWindowsTest::ScrollBarsOnlyWhenSmallerThanTheContent_data() {
  QTest::addColumn<int>("window");
  QTest::newRow("TForm2") << 0;
  QTest::newRow("TForm3") << 1;
}

void TReferenceWindowsTest::ScrollBarsOnlyWhenSmallerThanTheContent() {
  QFETCH(int, window);
  QWidget* const form = Window(window);
  auto* const scrollArea = form->findChild<QScrollArea*>();
  QVERIFY(scrollArea);
  const QSize laidOut = form->size();
  QVERIFY(ShowAndWait(form));
  QTRY_VERIFY(!scrollArea->horizontalScrollBar()->isVisible());
  QVERIFY(!scrollArea->verticalScrollBar()->isVisible());

  form->resize(300, 200);
  QTRY_VERIFY(scrollArea->horizontalScrollBar()->isVisible());
  QVERIFY(scrollArea->verticalScrollBar()->isVisible());

  // Larger than laid out: no scroll bars, the content stays at the top left.
  form->resize(laidOut + QSize(150, 100));
  QTRY_VERIFY(!scrollArea->horizontalScrollBar()->isVisible());
  QVERIFY(!scrollArea->verticalScrollBar()->isVisible());
  QCOMPARE(PlaceInWindow(form->findChild<QLabel*>("Image2"), form).topLeft(), QPoint(4, 4));
}

void TReferenceWindowsTest::GuideWindowCutsOffInsteadOfScrolling() {
  QVERIFY(!GuideForm->findChild<QScrollArea*>());
  QVERIFY(ShowAndWait(GuideForm));
  // The client area is two rows shorter than the picture: what shows is its top 149 rows.
  const QImage shot = GuideForm->grab().toImage();
  QCOMPARE(shot.size() / shot.devicePixelRatio(), QSize(374, 149));
  const QImage picture = DrawJapaneseGuidePicture();
  QCOMPARE(ColourName(shot, 120, 148), ColourName(picture, 120, 148));
  QCOMPARE(ColourName(shot, 94, 10), ColourName(picture, 94, 10));
  GuideForm->resize(200, 100);
  QTest::qWait(20);
  QCOMPARE(PlaceInWindow(GuideForm->findChild<QLabel*>("Image1"), GuideForm),
           QRect(0, 0, 374, 151));
}

void TReferenceWindowsTest::FirstShowAtTheLaidOutPlace() {
  QVERIFY(ShowAndWait(ResistorForm));
  QVERIFY(ResistorForm->isVisible());
  QCOMPARE(ResistorForm->pos(), QPoint(326, 305));
  QCOMPARE(ResistorForm->size(), QSize(443, 261));
  QCOMPARE(ResistorForm->windowState(), Qt::WindowNoState);
  QTRY_VERIFY(ResistorForm->isActiveWindow());
}

void TReferenceWindowsTest::ShowingTwiceRaisesTheSameWindow() {
  Main->show();
  QVERIFY(ShowAndWait(ValuesForm));
  ValuesForm->move(300, 200);
  ValuesForm->resize(400, 250);
  const QRect placed = ValuesForm->geometry();
  Main->activateWindow();
  QTRY_VERIFY(Main->isActiveWindow());

  ShowReferenceWindow(ValuesForm);
  QTRY_VERIFY(ValuesForm->isActiveWindow());
  QCOMPARE(ValuesForm->geometry(), placed);
  int shown = 0;
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<const TForm3*>(widget) && widget->isVisible()) ++shown;
  }
  QCOMPARE(shown, 1);
}

void TReferenceWindowsTest::ShowingAfterCloseKeepsPlaceAndSize() {
  QVERIFY(ShowAndWait(ResistorForm));
  ResistorForm->move(410, 320);
  ResistorForm->resize(350, 200);
  const QPointer<TForm2> guard(ResistorForm);
  QVERIFY(ResistorForm->close());
  QVERIFY(guard);  // closing only hides
  QVERIFY(!ResistorForm->isVisible());

  QVERIFY(ShowAndWait(ResistorForm));
  QCOMPARE(ResistorForm->pos(), QPoint(410, 320));
  QCOMPARE(ResistorForm->size(), QSize(350, 200));
}

void TReferenceWindowsTest::MinimisedWindowStaysMinimised() {
  QVERIFY(ShowAndWait(GuideForm));
  GuideForm->showMinimized();
  QTRY_VERIFY(GuideForm->isMinimized());
  ShowReferenceWindow(GuideForm);
  QTest::qWait(20);
  QVERIFY(GuideForm->isMinimized());
  QVERIFY(GuideForm->isVisible());
}

void TReferenceWindowsTest::ClosingOneLeavesTheOthers() {
  Main->show();
  for (QWidget* form : {Window(0), Window(1), Window(2)}) QVERIFY(ShowAndWait(form));
  QVERIFY(ValuesForm->close());
  QVERIFY(!ValuesForm->isVisible());
  QVERIFY(ResistorForm->isVisible());
  QVERIFY(GuideForm->isVisible());
  QVERIFY(Main->isVisible());
}

void TReferenceWindowsTest::LayoutScaleRounding_data() {
  QTest::addColumn<int>("numerator");
  QTest::addColumn<int>("denominator");
  QTest::addColumn<int>("length");
  QTest::addColumn<int>("scaled");
  QTest::newRow("unscaled") << 13 << 13 << 364 << 364;
  QTest::newRow("down") << 16 << 13 << 4 << 5;          // 4.92
  QTest::newRow("half rounds up") << 3 << 2 << 5 << 8;  // 7.5
  QTest::newRow("below half") << 16 << 13 << 6 << 7;    // 7.38
  QTest::newRow("negative half") << 3 << 2 << -5 << -8;
  QTest::newRow("zero") << 16 << 13 << 0 << 0;
}

void TReferenceWindowsTest::LayoutScaleRounding() {
  QFETCH(int, numerator);
  QFETCH(int, denominator);
  QFETCH(int, length);
  QFETCH(int, scaled);
  const TLayoutScale scale{numerator, denominator};
  QCOMPARE(scale.Apply(length), scaled);
  QCOMPARE(scale.Apply(QRect(length, length, length, length)),
           QRect(scaled, scaled, scaled, scaled));
}

void TReferenceWindowsTest::LayoutScaleFollowsTheScreen() {
  const TLayoutScale design = TLayoutScale::ForScreen(96, 11);
  QCOMPARE(design.Numerator, design.Denominator);
  QCOMPARE(ScaledFontPixelHeight(96, 11), 11);
  QCOMPARE(ScaledFontPixelHeight(120, 11), 14);  // 13.75
  QCOMPARE(ScaledFontPixelHeight(144, 11), 17);  // 16.5
  // At twice the dots per inch the layout roughly doubles; the pictures keep their size.
  const TLayoutScale doubled = TLayoutScale::ForScreen(192, 11);
  const int scaledLeft = doubled.Apply(364);
  QVERIFY2(scaledLeft > 650 && scaledLeft < 800, qPrintable(QString::number(scaledLeft)));
}

QTEST_MAIN(TReferenceWindowsTest)
#include "reference_windows_test.moc"
