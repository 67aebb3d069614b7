// Start-up, the end of the program, the application title and the error box.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "application_title.h"
#include "main_window_fixture.h"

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
};

void TApplicationLifecycleTest::testApplicationTitle_data() {
  QTest::addColumn<QString>("executable");
  QTest::addColumn<QString>("title");
  QTest::newRow("installed program") << "/usr/bin/kelvaro" << "kelvaro";
  QTest::newRow("capitals") << "C:/Tools/KELVARO.EXE" << "Kelvaro";
  QTest::newRow("mixed case") << "KelVaro.exe" << "Kelvaro";
  QTest::newRow("up to the first dot") << "/opt/Kelvaro.2.20.bin" << "Kelvaro";
  QTest::newRow("first letter kept") << "kELVARO" << "kelvaro";
}

void TApplicationLifecycleTest::testApplicationTitle() {
  QFETCH(QString, executable);
  QFETCH(QString, title);
  QCOMPARE(ApplicationTitleFromPath(executable), title);
}

void TApplicationLifecycleTest::testStartUpCreatesTheWindowsHidden() {
  const TApplicationForms forms;
  for (const QWidget* window :
       {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
        static_cast<QWidget*>(Form4)}) {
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

KELVARO_TEST_MAIN(TApplicationLifecycleTest)
#include "application_lifecycle_test.moc"
