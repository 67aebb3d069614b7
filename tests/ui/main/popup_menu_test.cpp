// The help button's popup menu and its commands: reference windows, home page, version box.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "main_window_fixture.h"
#include "menu_access_keys.h"

using namespace kelvaro;

// Receives the addresses the desktop is asked to open, instead of a browser.
class TUrlRecorder final : public QObject {
  Q_OBJECT

 public:
  TUrlRecorder() {
    for (const char* scheme : {"http", "https"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
  }
  ~TUrlRecorder() override {
    for (const char* scheme : {"http", "https"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
  }

  QList<QUrl> Opened;

 public slots:
  void Open(const QUrl& url) { Opened << url; }
};

class TPopupMenuTest final : public TMainWindowTest {
  Q_OBJECT

 private slots:
  void testItemsInOrder();
  void testAutomaticAccessKeys_data();
  void testAutomaticAccessKeys();
  void testAccessKeyChoosesItsItem_data();
  void testAccessKeyChoosesItsItem();
  void testLeftClickOnTheHelpButtonOpensNothing();
  void testRightClickOpensTheMenuWithItsTopRightAtThePointer();
  void testEscapeChoosesNothing();
  void testRightButtonOnAnItemChoosesNothing();
  void testReferenceItemsShowTheirWindow_data();
  void testReferenceItemsShowTheirWindow();
  void testAllThreeReferenceWindowsBesideAUsableMainWindow();
  void testReferenceWindowsFollowTheMainWindowsMinimising();
  void testHomePageCommands_data();
  void testHomePageCommands();
  void testHomePageUrlIsAWebSiteRoot();
  void testVersionBox_data();
  void testVersionBox();
  void testVersionTextNamesTheMakerAsTheReferenceWindowsDo();

 private:
  // Opens the menu as a right click at `position` on the help button would.
  QPoint OpenMenu(const QPoint& position = {20, 10}) const {
    const QPoint pointer = Form().SpeedButton2->mapToGlobal(position);
    QContextMenuEvent request(QContextMenuEvent::Mouse, position, pointer);
    QApplication::sendEvent(Form().SpeedButton2, &request);
    return pointer;
  }
  // Chooses a menu item with a left click, as the user would.
  void Choose(QAction* item) const {
    OpenMenu();
    TPopupMenu* menu = Form().PopupMenu1;
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
  }
};

void TPopupMenuTest::testItemsInOrder() {
  const QList<QAction*> items = Form().PopupMenu1->actions();
  const QStringList names = {"ref1", "ref2", "JananeseGuide1", "ref3", "Version1"};
  const QStringList captions = {"Reference of Resistor", "Reference of Values,Tolerance",
                                "Guide in Japanese", "Web Site", "Version"};
  QCOMPARE(items.size(), 5);
  for (qsizetype index = 0; index < items.size(); ++index) {
    const QAction* item = items[index];
    QCOMPARE(item->objectName(), names[index]);
    // The caption, without the access key's mark.
    QCOMPARE(QString(item->text()).remove(QLatin1Char('&')), captions[index]);
    QVERIFY(item->isEnabled());
    QVERIFY(item->isVisible());
    QVERIFY(!item->isSeparator());
    QVERIFY(!item->isCheckable());
    QVERIFY(item->menu() == nullptr);
    QVERIFY(item->shortcut().isEmpty());
    QVERIFY(item->icon().isNull());
  }
}

void TPopupMenuTest::testAutomaticAccessKeys_data() {
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<QStringList>("marked");

  QTest::newRow("the help menu") << QStringList{"Reference of Resistor",
                                                "Reference of Values,Tolerance",
                                                "Guide in Japanese", "Web Site", "Version"}
                                 << QStringList{"&Reference of Resistor",
                                                "Reference &of Values,Tolerance",
                                                "&Guide in Japanese", "&Web Site", "&Version"};
  QTest::newRow("word starts taken, a later letter")
      << QStringList{"Ab", "Ab"} << QStringList{"&Ab", "A&b"};
  QTest::newRow("case does not count")
      << QStringList{"abc", "Apple"} << QStringList{"&abc", "A&pple"};
  QTest::newRow("a word after a comma")
      << QStringList{"Xy", "Xy,Zed"} << QStringList{"&Xy", "Xy,&Zed"};
  QTest::newRow("nothing left") << QStringList{"A", "A", "B"} << QStringList{"&A", "A", "&B"};
  QTest::newRow("digits") << QStringList{"1-10M ohm"} << QStringList{"&1-10M ohm"};
  QTest::newRow("an ampersand of the caption") << QStringList{"R&D"} << QStringList{"&R&&D"};
  QTest::newRow("no letters") << QStringList{"+/-", ""} << QStringList{"+/-", ""};
}

void TPopupMenuTest::testAutomaticAccessKeys() {
  QFETCH(QStringList, captions);
  QFETCH(QStringList, marked);
  QCOMPARE(WithAutomaticAccessKeys(captions), marked);
}

void TPopupMenuTest::testAccessKeyChoosesItsItem_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("chosen");  // the window shown, "home page" or "version box"
  QTest::newRow("R") << int(Qt::Key_R) << "TForm2";
  QTest::newRow("O") << int(Qt::Key_O) << "TForm3";
  QTest::newRow("G") << int(Qt::Key_G) << "TForm4";
  QTest::newRow("W") << int(Qt::Key_W) << "home page";
  QTest::newRow("V") << int(Qt::Key_V) << "version box";
}

void TPopupMenuTest::testAccessKeyChoosesItsItem() {
  QFETCH(int, key);
  QFETCH(QString, chosen);
  TUrlRecorder urls;
  bool versionBox = false;
  if (chosen == "version box") {
    Fixture->Dialogs.Expect([&versionBox](QWidget* dialog) {
      versionBox = true;
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
  }
  OpenMenu();
  TPopupMenu* menu = Form().PopupMenu1;
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  QTest::keyClick(menu, static_cast<Qt::Key>(key));
  QTRY_VERIFY(!menu->isVisible());
  if (chosen == "home page") {
    QCOMPARE(urls.Opened, QList<QUrl>{QUrl(QString::fromUtf8(HomePageUrl))});
  } else if (chosen == "version box") {
    QTRY_VERIFY(versionBox);
  } else {
    QWidget* shown = nullptr;
    for (QWidget* window : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                            static_cast<QWidget*>(Form4)}) {
      if (window->isVisible()) {
        QVERIFY(shown == nullptr);
        shown = window;
      }
    }
    QVERIFY(shown != nullptr);
    QVERIFY(shown->inherits(qPrintable(chosen)));
  }
}

void TPopupMenuTest::testLeftClickOnTheHelpButtonOpensNothing() {
  QTest::mouseClick(Form().SpeedButton2, Qt::LeftButton);
  QTest::qWait(50);
  QVERIFY(!Form().PopupMenu1->isVisible());
  QVERIFY(QApplication::activePopupWidget() == nullptr);
}

void TPopupMenuTest::testRightClickOpensTheMenuWithItsTopRightAtThePointer() {
  const QPoint pointer = OpenMenu();
  TPopupMenu* menu = Form().PopupMenu1;
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  QCOMPARE(menu->geometry().right() + 1, pointer.x());
  QCOMPARE(menu->geometry().top(), pointer.y());
}

void TPopupMenuTest::testEscapeChoosesNothing() {
  TUrlRecorder urls;
  OpenMenu();
  TPopupMenu* menu = Form().PopupMenu1;
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Escape);
  QTRY_VERIFY(!menu->isVisible());
  QVERIFY(!Form2->isVisible());
  QVERIFY(urls.Opened.isEmpty());
}

void TPopupMenuTest::testRightButtonOnAnItemChoosesNothing() {
  OpenMenu();
  TPopupMenu* menu = Form().PopupMenu1;
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  QTest::mouseClick(menu, Qt::RightButton, {}, menu->actionGeometry(Form().ref1).center());
  QTest::qWait(50);
  QVERIFY(menu->isVisible());
  QVERIFY(!Form2->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Form().ref1).center());
  QTRY_VERIFY(Form2->isVisible());
}

void TPopupMenuTest::testReferenceItemsShowTheirWindow_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("windowClass");
  QTest::newRow("Reference of Resistor") << "ref1"
                                         << "TForm2";
  QTest::newRow("Reference of Values,Tolerance") << "ref2"
                                                 << "TForm3";
  QTest::newRow("Guide in Japanese") << "JananeseGuide1"
                                     << "TForm4";
}

void TPopupMenuTest::testReferenceItemsShowTheirWindow() {
  QFETCH(QString, item);
  QFETCH(QString, windowClass);
  auto* action = Form().PopupMenu1->findChild<QAction*>(item);
  QVERIFY(action != nullptr);

  Choose(action);
  QWidget* shown = QApplication::activeWindow();
  QTRY_VERIFY((shown = QApplication::activeWindow()) != nullptr &&
              shown->inherits(qPrintable(windowClass)));
  QVERIFY(shown->isVisible());

  // Chosen again: the same one window, still shown and in front.
  Form().activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &Form());
  Choose(action);
  QTRY_COMPARE(QApplication::activeWindow(), shown);
  int instances = 0;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window->inherits(qPrintable(windowClass))) ++instances;
  }
  QCOMPARE(instances, 1);
}

void TPopupMenuTest::testAllThreeReferenceWindowsBesideAUsableMainWindow() {
  for (QAction* item : {Form().ref1, Form().ref2, Form().JananeseGuide1}) Choose(item);
  for (const QWidget* window :
       {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4)}) {
    QVERIFY(window->isVisible());
  }
  Calculate(Form(), "100", "5");
  QCOMPARE(Form().Status1->PanelText(0), QStringLiteral("318"));
}

// Minimising the main window takes the shown reference windows with it; restoring it brings them
// back, each in its state. (Which window is active afterwards is the window manager's doing: the
// offscreen platform activates every window shown; the check under Openbox looks at it.)
void TPopupMenuTest::testReferenceWindowsFollowTheMainWindowsMinimising() {
  Choose(Form().ref1);
  Choose(Form().ref2);
  QTRY_VERIFY(Form3->isActiveWindow());
  Form3->showMinimized();
  QTRY_VERIFY(Form3->isMinimized());
  Form().activateWindow();
  QTRY_VERIFY(Form().isActiveWindow());

  Form().showMinimized();
  QTRY_VERIFY(Form().isMinimized());
  QTRY_VERIFY(!Form2->isVisible());
  QVERIFY(!Form3->isVisible());
  QVERIFY(!Form4->isVisible());

  Form().showNormal();
  QTRY_VERIFY(Form2->isVisible());
  QVERIFY(Form3->isVisible());
  QVERIFY(Form3->isMinimized());
  QVERIFY(!Form2->isMinimized());
  QVERIFY(!Form4->isVisible());
}

void TPopupMenuTest::testHomePageCommands_data() {
  QTest::addColumn<QString>("command");
  QTest::newRow("home page button") << "button";
  QTest::newRow("Web Site item") << "item";
}

void TPopupMenuTest::testHomePageCommands() {
  QFETCH(QString, command);
  TUrlRecorder urls;
  if (command == "button") {
    QTest::mouseClick(Form().SpeedButton3, Qt::LeftButton);
  } else {
    Choose(Form().ref3);
  }
  QCOMPARE(urls.Opened, QList<QUrl>{QUrl(QString::fromUtf8(HomePageUrl))});
}

void TPopupMenuTest::testHomePageUrlIsAWebSiteRoot() {
  const QUrl url(QString::fromUtf8(HomePageUrl));
  QVERIFY(url.isValid());
  QVERIFY(url.scheme() == "http" || url.scheme() == "https");
  QVERIFY(!url.host().isEmpty());
  QVERIFY(url.path().isEmpty() || url.path() == "/");
}

void TPopupMenuTest::testVersionBox_data() {
  QTest::addColumn<QString>("closedBy");
  QTest::newRow("Esc") << "escape";
  QTest::newRow("Enter") << "enter";
  QTest::newRow("OK button") << "ok";
}

void TPopupMenuTest::testVersionBox() {
  QFETCH(QString, closedBy);
  bool seen = false;
  Fixture->Dialogs.Expect([&seen, closedBy](QWidget* dialog) {
    seen = true;
    auto* box = qobject_cast<QMessageBox*>(dialog);
    QVERIFY(box != nullptr);
    auto close = qScopeGuard([box] { box->done(QMessageBox::Ok); });
    QCOMPARE(box->windowTitle(), QStringLiteral("情報"));
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(box->text(), QStringLiteral("Kelvaro Ver.2.20\r\nCopyright (C) Kelvaro"));
    const QList<QAbstractButton*> buttons = box->buttons();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(box->standardButton(buttons.front()), QMessageBox::Ok);
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
    QCOMPARE(box->escapeButton(), buttons.front());

    close.dismiss();
    if (closedBy == "escape") {
      QTest::keyClick(box, Qt::Key_Escape);
    } else if (closedBy == "enter") {
      QTest::keyClick(box, Qt::Key_Return);
    } else {
      QTest::mouseClick(buttons.front(), Qt::LeftButton);
    }
  });
  Choose(Form().Version1);
  QTRY_VERIFY(seen);
  QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
  // The main window takes input again.
  Calculate(Form(), "100", "0");
  QCOMPARE(Form().Status1->PanelText(0), QStringLiteral("8"));
}

void TPopupMenuTest::testVersionTextNamesTheMakerAsTheReferenceWindowsDo() {
  const QStringList lines = QString::fromLatin1(VersionText).split(QStringLiteral("\r\n"));
  QCOMPARE(lines.size(), 2);
  QCOMPARE(lines[0], QStringLiteral("Kelvaro Ver.2.20"));
  QCOMPARE(lines[1], Form2->Label2->text() + QLatin1Char(' ') + Form2->Label1->text());
  QCOMPARE(lines[1], Form3->Label2->text() + QLatin1Char(' ') + Form3->Label1->text());
}

KELVARO_TEST_MAIN(TPopupMenuTest)
#include "popup_menu_test.moc"
