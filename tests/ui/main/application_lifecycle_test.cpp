// Start-up, the end of the program, the application title and the error box.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "application_title.h"
#include "classic_colours.h"
#include "main_window_fixture.h"
#include "wrapped_text.h"

using namespace kelvaro;

class TApplicationLifecycleTest final : public QObject {
  Q_OBJECT

 private slots:
  void testApplicationTitle_data();
  void testApplicationTitle();
  void testStartUpCreatesTheWindowsHidden();
  void testClosingTheMainWindowEndsTheProgram_data();
  void testClosingTheMainWindowEndsTheProgram();
  void testErrorBoxOpensAfterTheHandlerReturned();
  void testErrorBoxShowsTheWholeMessage_data();
  void testErrorBoxShowsTheWholeMessage();
  void testDesktopEntryName();
  void testClassicColoursUnderADarkTheme_data();
  void testClassicColoursUnderADarkTheme();
};

void TApplicationLifecycleTest::testApplicationTitle_data() {
  QTest::addColumn<QString>("executable");
  QTest::addColumn<QString>("title");
  QTest::newRow("installed program") << "/usr/bin/kelvaro"
                                     << "kelvaro";
  QTest::newRow("capitals") << "C:/Tools/KELVARO.EXE"
                            << "Kelvaro";
  QTest::newRow("mixed case") << "KelVaro.exe"
                              << "Kelvaro";
  QTest::newRow("up to the first dot") << "/opt/Kelvaro.2.20.bin"
                                       << "Kelvaro";
  QTest::newRow("first letter kept") << "kELVARO"
                                     << "kelvaro";
}

void TApplicationLifecycleTest::testApplicationTitle() {
  QFETCH(QString, executable);
  QFETCH(QString, title);
  QCOMPARE(ApplicationTitleFromPath(executable), title);
}

void TApplicationLifecycleTest::testStartUpCreatesTheWindowsHidden() {
  const TApplicationForms forms;
  for (const QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                                static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4)}) {
    QVERIFY(window != nullptr);
    QVERIFY(window->isWindow());
    QVERIFY(!window->isVisible());
  }
}

void TApplicationLifecycleTest::testClosingTheMainWindowEndsTheProgram_data() {
  QTest::addColumn<bool>("referenceWindowsShown");
  QTest::newRow("main window alone") << false;
  QTest::newRow("reference windows shown") << true;
}

void TApplicationLifecycleTest::testClosingTheMainWindowEndsTheProgram() {
  QFETCH(bool, referenceWindowsShown);
  const TApplicationForms forms;
  Form1->show();
  QVERIFY(QTest::qWaitForWindowExposed(Form1));
  if (referenceWindowsShown) {
    Form1->ref1Click(Form1->ref1);
    Form1->ref2Click(Form1->ref2);
    Form1->JananeseGuide1Click(Form1->JananeseGuide1);
    QVERIFY(Form2->isVisible() && Form3->isVisible() && Form4->isVisible());
  }

  QTimer::singleShot(0, Form1, [] { Form1->close(); });
  // Should the program not end, this ends the loop with another code.
  QTimer::singleShot(5000, QCoreApplication::instance(), [] { QCoreApplication::exit(1); });
  QCOMPARE(QCoreApplication::exec(), 0);
}

void TApplicationLifecycleTest::testErrorBoxOpensAfterTheHandlerReturned() {
  const TApplicationForms forms;
  Form1->show();
  QVERIFY(QTest::qWaitForWindowExposed(Form1));
  TModalDialogWatch dialogs;
  bool seen = false;
  dialogs.Expect([&seen](QWidget* dialog) {
    seen = true;
    auto* box = qobject_cast<QMessageBox*>(dialog);
    QVERIFY(box != nullptr);
    auto close = qScopeGuard([box] { box->done(QMessageBox::Ok); });
    // What the command wrote before it failed is on the screen.
    QCOMPARE(Form1->Status1->PanelText(1), QStringLiteral("error  input again"));
    QCOMPARE(box->windowTitle(), ApplicationTitle());
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->text(), QStringLiteral("'' は浮動小数点数ではありません."));
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButton(box->buttons().front()), QMessageBox::Ok);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    close.dismiss();
    QTest::keyClick(box, Qt::Key_Return);
  });

  Form1->Res->clear();
  QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
  // The handler has returned; the box comes from the event loop.
  QVERIFY(!seen);
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QTRY_VERIFY(seen);
  QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
  QVERIFY(dialogs.Unexpected().isEmpty());

  // The window stays usable.
  Form1->Res->setText(QStringLiteral("100"));
  QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
  QCOMPARE(Form1->Status1->PanelText(0), QStringLiteral("318"));
}

void TApplicationLifecycleTest::testErrorBoxShowsTheWholeMessage_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("wrapped");  // more than one line

  const QString rejected = QStringLiteral("' は浮動小数点数ではありません.");
  QTest::newRow("short") << "'' は浮動小数点数ではありません." << false;
  // Texts whose widths are not whole pixels: a width rounded down would break off the last
  // character.
  QTest::newRow("unit letter") << "'4.7K' は浮動小数点数ではありません." << false;
  QTest::newRow("comma") << "'4,7' は浮動小数点数ではありません." << false;
  QTest::newRow("overflow") << "浮動小数点数のオーバーフロー." << false;
  QTest::newRow("250 characters without blanks")
      << "'" + QString(249, QLatin1Char('9')) + "x" + rejected << true;
  QTest::newRow("long with blanks") << "'" + QStringLiteral("1 2 ").repeated(80) + rejected << true;
  QTest::newRow("NUL inside") << "'1" + QString(QChar(0)) + "2" + rejected << false;
}

void TApplicationLifecycleTest::testErrorBoxShowsTheWholeMessage() {
  QFETCH(QString, text);
  QFETCH(bool, wrapped);
  const std::unique_ptr<QMessageBox> box = MakeErrorBox(text);
  box->show();
  QVERIFY(QTest::qWaitForWindowExposed(box.get()));
  QCOMPARE(box->text(), text);

  auto* lines = box->findChild<TWrappedText*>(QStringLiteral("ErrorText"));
  QVERIFY(lines != nullptr);
  QVERIFY(lines->isVisible());
  const QRect screen = box->screen()->availableGeometry();
  QVERIFY(screen.contains(box->frameGeometry()));
  QVERIFY(lines->width() <= screen.width() / 2);
  // Every line of the text fits the height it was given.
  QVERIFY2(lines->height() >= lines->heightForWidth(lines->width()),
           qPrintable(QStringLiteral("%1 < %2")
                          .arg(lines->height())
                          .arg(lines->heightForWidth(lines->width()))));
  const int lineHeight = lines->fontMetrics().lineSpacing();
  QCOMPARE(lines->height() > lineHeight + lineHeight / 2, wrapped);

  // Ink reaches the last line: the end of the message is drawn.
  const QImage shot = lines->grab().toImage();
  const QColor ground = shot.pixelColor(0, 0);
  bool inkInLastLine = false;
  for (int y = std::max(0, shot.height() - lineHeight); y < shot.height() && !inkInLastLine; ++y) {
    for (int x = 0; x < shot.width() && !inkInLastLine; ++x)
      inkInLastLine = shot.pixelColor(x, y) != ground;
  }
  QVERIFY(inkInLastLine);
}

void TApplicationLifecycleTest::testDesktopEntryName() {
  QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.kelvaro"));
}

namespace {

// What a dark desktop theme hands the program: light text on dark grounds, for the application
// and for kinds of widget.
QPalette DarkPalette() {
  QPalette dark(QColor(0xE0, 0xE0, 0xE0), QColor(0x30, 0x30, 0x30), QColor(0x50, 0x50, 0x50),
                QColor(0x10, 0x10, 0x10), QColor(0x28, 0x28, 0x28), QColor(0xF0, 0xF0, 0xF0),
                QColor(0xFF, 0xFF, 0xFF), QColor(0x20, 0x20, 0x20), QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
  dark.setColor(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::ToolTipText, QColor(0xF0, 0xF0, 0xF0));
  return dark;
}

// The style sheet of such a theme: light text on dark grounds.
const QString DarkStyleSheet = QStringLiteral(
    "QWidget { background-color: #202020; color: #e0e0e0; }"
    "QLineEdit, QTableView { background-color: #101010; color: #f0f0f0; }");

}  // namespace

void TApplicationLifecycleTest::testClassicColoursUnderADarkTheme_data() {
  QTest::addColumn<bool>("themeBeforeStart");  // else the theme changes while the windows are up
  QTest::addColumn<bool>("themeStyleSheet");   // the theme sets a style sheet of its own too
  QTest::newRow("dark theme at start") << true << false;
  QTest::newRow("dark theme while running") << false << false;
  QTest::newRow("dark theme with a style sheet at start") << true << true;
  QTest::newRow("dark theme with a style sheet while running") << false << true;
}

void TApplicationLifecycleTest::testClassicColoursUnderADarkTheme() {
  QFETCH(bool, themeBeforeStart);
  QFETCH(bool, themeStyleSheet);
  // The application object starts with the classic colours and without a style sheet, even when
  // one was given on the command line (CTest runs this test once with a dark one).
  QVERIFY(qApp->styleSheet().isEmpty());
  QCOMPARE(QApplication::palette(), ClassicPalette());
  QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(InfoBackgroundColour));
  const QPalette classic = QApplication::palette();
  auto restore = qScopeGuard([classic] {
    qApp->setStyleSheet(QString());
    QApplication::setPalette(classic);
    for (const char* kind : {"QAbstractItemView", "QLineEdit", "QMenu", "QLabel"}) {
      QApplication::setPalette(classic, kind);
    }
  });
  // A platform theme sets its style sheet from the event loop, after the application was made.
  const auto darken = [themeStyleSheet] {
    QApplication::setPalette(DarkPalette());
    for (const char* kind : {"QAbstractItemView", "QLineEdit", "QMenu", "QLabel"}) {
      QApplication::setPalette(DarkPalette(), kind);
    }
    if (themeStyleSheet) qApp->setStyleSheet(DarkStyleSheet);
  };
  if (themeBeforeStart) darken();
  const TApplicationForms forms;
  Form1->show();
  QVERIFY(QTest::qWaitForWindowExposed(Form1));
  if (!themeBeforeStart) darken();
  QTRY_VERIFY(qApp->styleSheet().isEmpty());
  QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
  QCOMPARE(Form1->Status1->PanelText(0), QStringLiteral("318"));

  // The controls, the popup menu, the reference windows and the error box keep the classic
  // colours, role by role.
  const std::unique_ptr<QMessageBox> box = MakeErrorBox(QStringLiteral("x"));
  const QWidget* const shown[] = {Form1,      Form1->SGrid1, Form1->SGrid1->viewport(),
                                  Form1->Res, Form1->Label1, Form1->PopupMenu1,
                                  Form2,      Form2->Label1, Form4,
                                  box.get()};
  for (const QWidget* widget : shown) {
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
          QPalette::Highlight, QPalette::HighlightedText}) {
      QVERIFY2(widget->palette().color(QPalette::Active, role) ==
                   ClassicPalette().color(QPalette::Active, role),
               qPrintable(QStringLiteral("%1, role %2: %3")
                              .arg(widget->metaObject()->className())
                              .arg(role)
                              .arg(widget->palette().color(QPalette::Active, role).name())));
    }
  }

  // The grid as the user sees it: a grey legend cell with dark text, a white result cell.
  const QImage grid = Form1->SGrid1->grab().toImage();
  const QRect legend = Form1->SGrid1->CellRect(ConnectionColumn, SeriesLegendGridRow);
  QCOMPARE(grid.pixelColor(legend.topLeft() + QPoint(1, 1)), LegendColor);
  int darkest = 255;
  for (int y = legend.top(); y <= legend.bottom(); ++y) {
    for (int x = legend.left(); x <= legend.right(); ++x)
      darkest = std::min(darkest, qGray(grid.pixel(x, y)));
  }
  QVERIFY2(darkest < 64, qPrintable(QString::number(darkest)));
  const QRect result = Form1->SGrid1->CellRect(ValueAColumn, GridRowOfResult(1));
  QCOMPARE(grid.pixelColor(result.topLeft() + QPoint(1, 1)), QColor(WindowColour));
}

KELVARO_TEST_MAIN(TApplicationLifecycleTest)
#include "application_lifecycle_test.moc"
