// The main window as it starts: controls, bands, grid settings, tab order, hints, fonts, pictures.

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSizeGrip>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include "app_fonts.h"
#include "app_pictures.h"
#include "main_window_fixture.h"

using namespace kelvaro;

class TMainWindowLayoutTest final : public TMainWindowTest {
  Q_OBJECT

 private slots:
  void testStartState();
  void testWindowPlacementAndIcon();
  void testTopBandControls_data();
  void testTopBandControls();
  void testNoHintsOutsideTheTopBand();
  void testHintComesAndGoes_data();
  void testAccessibleNames_data();
  void testAccessibleNames();
  void testHintComesAndGoes();
  void testBandsFollowTheWindow_data();
  void testBandsFollowTheWindow();
  void testGridGeometry();
  void testRangeSelection_data();
  void testRangeSelection();
  void testCellsCannotBeEdited();
  void testColumnSizingByDraggingTheHeadingLine();
  void testScrollBoxScrollsWhenReleased();
  void testUsingAScrollBarFocusesTheGrid();
  void testOnlyAPressFocusesTheGrid_data();
  void testOnlyAPressFocusesTheGrid();
  void testScrollsByWholeRowsAndColumns_data();
  void testScrollsByWholeRowsAndColumns();
  void testTabOrder_data();
  void testTabOrder();
  void testRangeChoiceIsExclusive();
  void testFonts();
  void testButtonPictures_data();
  void testButtonPictures();

 private:
  void Activate() const {
    Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Form()));
  }
};

void TMainWindowLayoutTest::testStartState() {
  TForm1& form = Form();
  QCOMPARE(form.Res->text(), QStringLiteral("100"));
  QCOMPARE(form.tole->text(), QStringLiteral("5"));
  QVERIFY(form.RadioButton2->isChecked());
  QVERIFY(!form.RadioButton1->isChecked());

  const TStringGrid& grid = *form.SGrid1;
  QCOMPARE(grid.RowCount(), 40);
  QCOMPARE(grid.ColCount(), 5);
  // The heading row is the header; the other 39 rows are the view's.
  QCOMPARE(grid.model()->rowCount(), 39);
  for (const QStringList& row : GridTexts(grid)) {
    for (const QString& cell : row) QVERIFY(cell.isEmpty());
  }
  QCOMPARE(grid.Col(), TotalColumn);
  QCOMPARE(grid.Row(), SeriesLegendGridRow);

  QCOMPARE(form.Status1->PanelText(0), QString());
  QCOMPARE(form.Status1->PanelText(1), QString());
  for (const QWidget* reference :
       {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4)}) {
    QVERIFY(reference != nullptr);
    QVERIFY(!reference->isVisible());
  }

  Activate();
  QTRY_COMPARE(QApplication::focusWidget(), form.SGrid1);
}

void TMainWindowLayoutTest::testWindowPlacementAndIcon() {
  TForm1& form = Form();
  QCOMPARE(form.windowTitle(), QStringLiteral("Kelvaro"));
  QCOMPARE(form.frameGeometry().topLeft(), QPoint(224, 117));
  QCOMPARE(form.frameGeometry().size(), QSize(364, 292));
  const QImage expected = DrawWindowIcon().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(form.windowIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
           expected);
}

void TMainWindowLayoutTest::testTopBandControls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("hint");

  QTest::newRow("Label1") << "Label1"
                          << "QLabel" << QRect(4, 8, 78, 13) << "resistance value"
                          << "";
  QTest::newRow("Label2") << "Label2"
                          << "QLabel" << QRect(144, 8, 20, 13) << "ohm"
                          << "";
  QTest::newRow("tolerance") << "tolerance"
                             << "QLabel" << QRect(4, 26, 45, 13) << "tolerance"
                             << "";
  QTest::newRow("Label3") << "Label3"
                          << "QLabel" << QRect(66, 28, 16, 13) << "+/-"
                          << "";
  QTest::newRow("Label4") << "Label4"
                          << "QLabel" << QRect(120, 28, 11, 13) << "%"
                          << "";
  QTest::newRow("Res") << "Res"
                       << "QLineEdit" << QRect(88, 4, 53, 19) << "100"
                       << "not use K M";
  QTest::newRow("tole") << "tole"
                        << "QLineEdit" << QRect(88, 24, 29, 19) << "5"
                        << "";
  QTest::newRow("RadioButton1") << "RadioButton1"
                                << "QRadioButton" << QRect(260, 6, 93, 17) << "0.01-100K ohm"
                                << "Range";
  QTest::newRow("RadioButton2") << "RadioButton2"
                                << "QRadioButton" << QRect(178, 6, 71, 17) << "1-10M ohm"
                                << "Range";
  QTest::newRow("SpeedButton1") << "SpeedButton1"
                                << "QToolButton" << QRect(140, 24, 41, 20) << ""
                                << "Click here to calculate !";
  QTest::newRow("SpeedButton2") << "SpeedButton2"
                                << "QToolButton" << QRect(184, 24, 81, 20) << ""
                                << "Right click !";
  QTest::newRow("SpeedButton3") << "SpeedButton3"
                                << "QToolButton" << QRect(268, 24, 85, 20) << ""
                                << "Home page";
}

void TMainWindowLayoutTest::testTopBandControls() {
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(QString, hint);

  const auto* control = Form().findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QVERIFY(control->inherits(qPrintable(kind)));
  QCOMPARE(control->parentWidget(), Form().Panel2);
  QCOMPARE(control->geometry(), geometry);
  QCOMPARE(control->property("text").toString(), text);
  QCOMPARE(control->toolTip(), hint);
  if (!hint.isEmpty()) {
    // Shown after the pointer rests 0.5 s, hidden 2.5 s later, whatever the control's style.
    QCOMPARE(control->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, control), 500);
    QCOMPARE(control->toolTipDuration(), 2500);
  }
}

void TMainWindowLayoutTest::testNoHintsOutsideTheTopBand() {
  TForm1& form = Form();
  for (const QWidget* widget :
       {form.Panel1, form.Panel2, form.Panel3, static_cast<QWidget*>(form.SGrid1),
        static_cast<QWidget*>(form.Status1), static_cast<QWidget*>(&form)}) {
    QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
  }
}

void TMainWindowLayoutTest::testHintComesAndGoes_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("hint");
  // An edit box in the application's style, a range choice in a style of its own.
  QTest::newRow("Res") << "Res"
                       << "not use K M";
  QTest::newRow("RadioButton2") << "RadioButton2"
                                << "Range";
}

void TMainWindowLayoutTest::testHintComesAndGoes() {
  QFETCH(QString, name);
  QFETCH(QString, hint);
  auto* control = Form().findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  Activate();
  QTest::mouseMove(control, QPoint(5, 5));
  QTest::mouseMove(control, QPoint(6, 6));
  QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
  QCOMPARE(QToolTip::text(), hint);
  // Gone well before Qt's default of ten seconds.
  QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);
}

void TMainWindowLayoutTest::testAccessibleNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("accessibleName");
  QTest::newRow("Res") << "Res"
                       << "resistance value";
  QTest::newRow("tole") << "tole"
                        << "tolerance";
  QTest::newRow("SpeedButton1") << "SpeedButton1"
                                << "Click here to calculate !";
  QTest::newRow("SpeedButton2") << "SpeedButton2"
                                << "Right click !";
  QTest::newRow("SpeedButton3") << "SpeedButton3"
                                << "Home page";
}

void TMainWindowLayoutTest::testAccessibleNames() {
  QFETCH(QString, name);
  QFETCH(QString, accessibleName);
  auto* control = Form().findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(control);
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

void TMainWindowLayoutTest::testBandsFollowTheWindow_data() {
  QTest::addColumn<QSize>("clientSize");
  QTest::newRow("as laid out") << QSize(364, 292);
  QTest::newRow("larger") << QSize(640, 480);
  QTest::newRow("smaller") << QSize(300, 150);
}

void TMainWindowLayoutTest::testBandsFollowTheWindow() {
  QFETCH(QSize, clientSize);
  TForm1& form = Form();
  form.resize(clientSize);
  QTRY_COMPARE(form.size(), clientSize);
  QTRY_COMPARE(form.Panel3->geometry(), QRect(0, clientSize.height() - 22, clientSize.width(), 22));

  const int width = clientSize.width();
  QCOMPARE(form.Panel2->geometry(), QRect(0, 0, width, 49));
  QCOMPARE(form.Panel1->geometry(), QRect(0, 49, width, clientSize.height() - 49 - 22));
  QCOMPARE(form.SGrid1->geometry(), form.Panel1->rect());
  QCOMPARE(form.Status1->geometry(), QRect(0, 3, width, 19));
  // The top band's controls stay where they were laid out.
  QCOMPARE(form.Res->geometry(), QRect(88, 4, 53, 19));
  QCOMPARE(form.SpeedButton3->geometry(), QRect(268, 24, 85, 20));

  const QRect firstPanel = form.Status1->Panel(0).geometry();
  const QRect secondPanel = form.Status1->Panel(1).geometry();
  QCOMPARE(firstPanel.left(), 0);
  QCOMPARE(firstPanel.width(), 100);
  QCOMPARE(secondPanel.left(), 100);
  const auto* grip = form.Status1->findChild<QSizeGrip*>();
  QVERIFY(grip != nullptr);
  QVERIFY(grip->isVisible());
  QCOMPARE(grip->geometry().right(), width - 1);
  QCOMPARE(secondPanel.right() + 1, grip->geometry().left());
}

void TMainWindowLayoutTest::testGridGeometry() {
  const TStringGrid& grid = *Form().SGrid1;
  const int widths[] = {90, 55, 67, 62, 60};
  int left = grid.CellRect(TotalColumn, SeriesLegendGridRow).left();
  for (int column = 0; column < ResultColumnCount; ++column) {
    QCOMPARE(grid.ColWidth(column), widths[column]);
    for (int row : {HeadingGridRow, SeriesLegendGridRow, ParallelLegendGridRow}) {
      const QRect cell = grid.CellRect(column, row);
      QCOMPARE(cell.width(), widths[column]);
      QCOMPARE(cell.height(), 15);
      QCOMPARE(cell.left(), left);
    }
    // One grid line after each cell.
    left += widths[column] + 1;
  }
  // The heading row, then the rows below it, one grid line apart.
  for (int row = HeadingGridRow; row <= ParallelLegendGridRow; ++row) {
    QCOMPARE(grid.CellRect(TotalColumn, row + 1).top(),
             grid.CellRect(TotalColumn, row).bottom() + 2);
  }
  QVERIFY(grid.verticalHeader()->isHidden());
}

void TMainWindowLayoutTest::testRangeSelection_data() {
  QTest::addColumn<QString>("gesture");
  QTest::addColumn<QRect>("selection");  // columns x rows, absolute

  // From the current cell at start, the first legend row's total.
  const QPoint start(TotalColumn, SeriesLegendGridRow);
  QTest::newRow("Shift+Down twice") << "keys-down" << QRect(start, ResultCell(TotalColumn, 1));
  QTest::newRow("Shift+Right") << "keys-right"
                               << QRect(start, QPoint(StandardColumn, SeriesLegendGridRow));
  QTest::newRow("Shift+click") << "shift-click" << QRect(start, ResultCell(ConnectionColumn, 2));
  QTest::newRow("drag") << "drag"
                        << QRect(QPoint(StandardColumn, ParallelLegendGridRow),
                                 ResultCell(ValueAColumn, 3));
}

void TMainWindowLayoutTest::testRangeSelection() {
  QFETCH(QString, gesture);
  QFETCH(QRect, selection);
  TStringGrid& grid = *Form().SGrid1;
  Activate();
  grid.setFocus();
  QWidget* area = grid.viewport();
  const auto centre = [&grid, area](int column, int row) {
    return area->mapFrom(&grid, grid.CellRect(column, row).center());
  };
  if (gesture == "keys-down") {
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
  } else if (gesture == "keys-right") {
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
  } else if (gesture == "shift-click") {
    QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier,
                      centre(selection.right(), selection.bottom()));
  } else {
    QTest::mousePress(area, Qt::LeftButton, {}, centre(selection.left(), selection.top()));
    const QPoint end = centre(selection.right(), selection.bottom());
    QMouseEvent move(QEvent::MouseMove, end, area->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, end);
  }

  const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
  QCOMPARE(selected.size(), selection.width() * selection.height());
  for (const QModelIndex& index : selected) {
    QVERIFY(selection.contains(QPoint(index.column(), GridRowOfModelRow(index.row()))));
  }
}

void TMainWindowLayoutTest::testCellsCannotBeEdited() {
  TStringGrid& grid = *Form().SGrid1;
  Calculate(Form(), "100", "5");
  const QList<QStringList> before = GridTexts(grid);
  grid.setFocus();
  QWidget* area = grid.viewport();
  const QPoint cell =
      area->mapFrom(&grid, grid.CellRect(ConnectionColumn, GridRowOfResult(2)).center());
  QTest::mouseDClick(area, Qt::LeftButton, {}, cell);
  QTest::keyClick(&grid, Qt::Key_F2);
  QTest::keyClicks(&grid, "12");
  // An editor would be a line edit inside the grid.
  QVERIFY(grid.findChildren<QLineEdit*>().isEmpty());
  QCOMPARE(GridTexts(grid), before);
}

void TMainWindowLayoutTest::testColumnSizingByDraggingTheHeadingLine() {
  TStringGrid& grid = *Form().SGrid1;
  QHeaderView* header = grid.horizontalHeader();
  QWidget* area = header->viewport();
  // The line right of column 0's heading cell.
  const QPoint line(header->sectionViewportPosition(0) + header->sectionSize(0) - 1, 7);
  QTest::mousePress(area, Qt::LeftButton, {}, line);
  QMouseEvent move(QEvent::MouseMove, line + QPoint(30, 0), area->mapToGlobal(line + QPoint(30, 0)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &move);
  QTest::mouseRelease(area, Qt::LeftButton, {}, line + QPoint(30, 0));
  QCOMPARE(grid.ColWidth(0), 120);
  QCOMPARE(grid.CellRect(TotalColumn, GridRowOfResult(3)).width(), 120);
  QCOMPARE(grid.ColWidth(1), 55);
}

void TMainWindowLayoutTest::testScrollBoxScrollsWhenReleased() {
  Calculate(Form(), "100", "5");
  QScrollBar* bar = Form().SGrid1->verticalScrollBar();
  QVERIFY(bar->maximum() > 100);
  bar->setSliderDown(true);
  bar->setSliderPosition(100);
  QCOMPARE(bar->value(), 0);
  bar->setSliderDown(false);
  QCOMPARE(bar->value(), 100);
}

void TMainWindowLayoutTest::testUsingAScrollBarFocusesTheGrid() {
  Calculate(Form(), "100", "5");
  Activate();
  Form().Res->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), Form().Res);
  Form().SGrid1->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  QTRY_COMPARE(QApplication::focusWidget(), Form().SGrid1);
}

namespace {

// One notch of the mouse wheel (down for a positive count) at `position` of `target`, delivered
// as the window system delivers it, so that the application's focus rules apply.
void TurnWheel(QWidget* target, const QPoint& position, int notches,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPoint angle =
      modifiers & Qt::AltModifier ? QPoint(-120 * notches, 0) : QPoint(0, -120 * notches);
  QWheelEvent wheel(position, target->mapToGlobal(position), QPoint(), angle, Qt::NoButton,
                    modifiers, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::sendEvent(target, &wheel);
}

}  // namespace

void TMainWindowLayoutTest::testOnlyAPressFocusesTheGrid_data() {
  QTest::addColumn<QString>("gesture");
  QTest::addColumn<QString>("focus");  // the focus afterwards

  QTest::newRow("wheel over the cells") << "wheel cells"
                                        << "Res";
  QTest::newRow("wheel over the heading row") << "wheel heading"
                                              << "Res";
  QTest::newRow("wheel over the scroll bar") << "wheel scroll bar"
                                             << "Res";
  QTest::newRow("press on a cell") << "press cell"
                                   << "SGrid1";
  QTest::newRow("press on the scroll bar's arrow") << "press scroll bar"
                                                   << "SGrid1";
}

void TMainWindowLayoutTest::testOnlyAPressFocusesTheGrid() {
  QFETCH(QString, gesture);
  QFETCH(QString, focus);
  Calculate(Form(), "100", "5");
  Activate();
  TStringGrid& grid = *Form().SGrid1;
  Form().Res->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), Form().Res);
  const QPoint cell =
      grid.viewport()->mapFrom(&grid, grid.CellRect(ConnectionColumn, GridRowOfResult(2)).center());
  QScrollBar* bar = grid.verticalScrollBar();
  if (gesture == "wheel cells") {
    TurnWheel(grid.viewport(), cell, 1);
    QVERIFY(bar->value() > 0);
  } else if (gesture == "wheel heading") {
    TurnWheel(grid.horizontalHeader()->viewport(), {20, 7}, 1);
  } else if (gesture == "wheel scroll bar") {
    TurnWheel(bar, {bar->width() / 2, bar->height() / 2}, 1);
    QVERIFY(bar->value() > 0);
  } else if (gesture == "press cell") {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
  } else {
    QTest::mouseClick(bar, Qt::LeftButton, {}, {bar->width() / 2, bar->height() - 3});
    QCOMPARE(bar->value(), 1);
  }
  QCOMPARE(QApplication::focusWidget()->objectName(), focus);
  // A digit typed now goes where the focus is: into the value field, or to the grid.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
  QCOMPARE(Form().Res->text(), focus == "Res" ? QStringLiteral("1007") : QStringLiteral("100"));
}

void TMainWindowLayoutTest::testScrollsByWholeRowsAndColumns_data() {
  QTest::addColumn<QString>("gesture");
  QTest::newRow("Ctrl+End") << "ctrl end";
  QTest::newRow("wheel to the end") << "wheel";
  QTest::newRow("scroll bar to its maximum") << "bar";
  QTest::newRow("Down past the last whole row") << "down";
  QTest::newRow("End, sideways") << "end";
  QTest::newRow("horizontal scroll bar to its maximum") << "horizontal bar";
  QTest::newRow("Right past the last whole column") << "right";
}

void TMainWindowLayoutTest::testScrollsByWholeRowsAndColumns() {
  QFETCH(QString, gesture);
  Calculate(Form(), "100", "5");
  // Neither the rows nor the columns fit a whole number of times: a cut cell at the bottom and the
  // right is the grid's, never at the top or the left.
  Form().resize(280, 292 - 7);
  Activate();
  TStringGrid& grid = *Form().SGrid1;
  QTRY_COMPARE(grid.width(), 280);
  grid.setFocus();
  QScrollBar* rows = grid.verticalScrollBar();
  QScrollBar* columns = grid.horizontalScrollBar();
  QVERIFY(columns->maximum() > 0);
  if (gesture == "ctrl end") {
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  } else if (gesture == "wheel") {
    for (int i = 0; i < 120; ++i) TurnWheel(grid.viewport(), {10, 10}, 1);
    QCOMPARE(rows->value(), rows->maximum());
  } else if (gesture == "bar") {
    rows->triggerAction(QAbstractSlider::SliderToMaximum);
  } else if (gesture == "down") {
    const int visible = grid.viewport()->height() / (TStringGrid::DefaultRowHeight + 1);
    for (int i = 0; i < visible + 3; ++i) QTest::keyClick(&grid, Qt::Key_Down);
  } else if (gesture == "end") {
    QTest::keyClick(&grid, Qt::Key_End);
  } else if (gesture == "horizontal bar") {
    columns->triggerAction(QAbstractSlider::SliderToMaximum);
  } else {
    for (int i = 0; i < ResultColumnCount; ++i) QTest::keyClick(&grid, Qt::Key_Right);
  }
  QVERIFY(rows->value() > 0 || columns->value() > 0);

  // The first row below the heading and the first column start at the viewport's edge.
  QCOMPARE(grid.rowViewportPosition(grid.rowAt(0)), 0);
  QCOMPARE(grid.columnViewportPosition(grid.columnAt(0)), 0);
  QCOMPARE(grid.horizontalHeader()->sectionViewportPosition(grid.columnAt(0)), 0);
  QCOMPARE(grid.rowAt(0), rows->value());
  QCOMPARE(grid.columnAt(0), columns->value());
  // A keyboard move shows the current cell whole, scrolling no further than that.
  if (gesture == "ctrl end" || gesture == "down" || gesture == "end" || gesture == "right") {
    const QRect current = grid.visualRect(grid.currentIndex());
    QVERIFY(grid.viewport()->rect().contains(current));
    if (gesture == "down")
      QVERIFY(current.bottom() + current.height() >= grid.viewport()->height());
  }
}

void TMainWindowLayoutTest::testTabOrder_data() {
  QTest::addColumn<bool>("lowRange");
  QTest::addColumn<QStringList>("chain");  // from the grid, forwards, back to the grid

  QTest::newRow("1-10M ohm selected")
      << false << QStringList{"SGrid1", "Res", "tole", "RadioButton2", "SGrid1"};
  QTest::newRow("0.01-100K ohm selected")
      << true << QStringList{"SGrid1", "Res", "tole", "RadioButton1", "SGrid1"};
}

void TMainWindowLayoutTest::testTabOrder() {
  QFETCH(bool, lowRange);
  QFETCH(QStringList, chain);
  TForm1& form = Form();
  Activate();
  if (lowRange) QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
  form.SGrid1->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), form.SGrid1);

  for (qsizetype step = 1; step < chain.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), chain[step]);
  }
  for (qsizetype step = chain.size() - 2; step >= 0; --step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), chain[step]);
  }
}

void TMainWindowLayoutTest::testRangeChoiceIsExclusive() {
  TForm1& form = Form();
  QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
  QVERIFY(form.RadioButton1->isChecked());
  QVERIFY(!form.RadioButton2->isChecked());
  QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
  QVERIFY(form.RadioButton2->isChecked());
  QVERIFY(!form.RadioButton1->isChecked());
}

void TMainWindowLayoutTest::testFonts() {
  TForm1& form = Form();
  for (const QWidget* control :
       {static_cast<QWidget*>(form.Label1), static_cast<QWidget*>(form.Res),
        static_cast<QWidget*>(form.RadioButton1), static_cast<QWidget*>(form.SGrid1),
        static_cast<QWidget*>(form.SGrid1->horizontalHeader())}) {
    QCOMPARE(control->font().family(), TahomaFamily());
    QCOMPARE(control->font().pixelSize(), 11);
  }
  // The status bar keeps the system's status-bar font.
  QCOMPARE(form.Status1->Panel(1).font(), QApplication::font("QStatusBar"));
}

void TMainWindowLayoutTest::testButtonPictures_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QImage>("picture");
  QTest::addColumn<QPoint>("topLeft");  // the picture's corner on the button, centred

  QTest::newRow("calculate") << "SpeedButton1" << DrawCalculatePicture() << QPoint(5, -5);
  QTest::newRow("help") << "SpeedButton2" << DrawHelpPicture() << QPoint(1, 2);
  QTest::newRow("home page") << "SpeedButton3" << DrawMakerMarkPicture() << QPoint(3, 2);
}

void TMainWindowLayoutTest::testButtonPictures() {
  QFETCH(QString, name);
  QFETCH(QImage, picture);
  QFETCH(QPoint, topLeft);
  auto* button = Form().findChild<QWidget*>(name);
  QVERIFY(button != nullptr);
  const QImage shown = button->grab().toImage();
  const QColor band = Form().Panel2->palette().color(QPalette::Window);
  const QColor transparent = picture.pixelColor(0, picture.height() - 1);

  int pictureDots = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QPoint source = QPoint(x, y) - topLeft;
      const bool onPicture =
          picture.rect().contains(source) && picture.pixelColor(source).rgb() != transparent.rgb();
      const QColor expected = onPicture ? picture.pixelColor(source) : band;
      if (onPicture) ++pictureDots;
      QVERIFY2(shown.pixelColor(x, y).rgb() == expected.rgb(),
               qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }
  }
  QVERIFY(pictureDots > 0);
}

KELVARO_TEST_MAIN(TMainWindowLayoutTest)
#include "main_window_layout_test.moc"
