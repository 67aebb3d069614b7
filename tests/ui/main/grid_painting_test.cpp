// The grid's painting, checked by its pixels: cell colours from the column tests, the selected and
// focused looks, the text offset and clipping, the grid lines, scrolling, and that only the
// visible cells are painted.

#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "main_window_fixture.h"
#include "show_reference_window.h"

using namespace kelvaro;

namespace {

// A calculation run before painting; an empty value means none.
struct TSetup {
  QString Value;
  QString Tolerance;
};

TSetup SetupNamed(const QString& name) {
  if (name == "none") return {};
  if (name == "defaults") return {"100", "5"};
  if (name == "exact 100") return {"100", "0"};
  if (name == "near 32") return {"32", "0.1"};
  if (name == "widest") return {"100000000", "100"};
  qFatal("unknown setup");
}

// The largest difference of one channel.
int Distance(const QColor& a, const QColor& b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                   std::abs(a.blue() - b.blue())});
}

}  // namespace

class TGridPaintingTest final : public TMainWindowTest {
  Q_OBJECT

 private slots:
  void testCellLook_data();
  void testCellLook();
  void testFocusRectangle_data();
  void testFocusRectangle();
  void testTextOffsetAndClipping_data();
  void testTextOffsetAndClipping();
  void testGridLines_data();
  void testGridLines();
  void testScrollingDownKeepsOnlyTheHeadingRow();
  void testScrollingSidewaysMovesTheHeadingWithItsColumns();
  void testOnlyVisibleCellsArePainted_data();
  void testOnlyVisibleCellsArePainted();
  void testFocusAndActivationRepaintOnlyTheSelection_data();
  void testFocusAndActivationRepaintOnlyTheSelection();

 private:
  void Prepare(const QString& setup) const {
    const TSetup inputs = SetupNamed(setup);
    if (!inputs.Value.isEmpty()) Calculate(Form(), inputs.Value, inputs.Tolerance);
  }
  // Brings the cell into view and grabs the grid.
  QImage GrabShowing(int column, int row) const {
    if (row != HeadingGridRow)
      Grid().scrollTo(Grid().model()->index(ModelRowOfGridRow(row), column));
    return Grid().grab().toImage();
  }
  QColor Colour(const QString& name) const {
    const QPalette& palette = Grid().palette();
    if (name == "legend") return LegendColor;
    if (name == "match") return MatchColor;
    if (name == "base") return palette.color(QPalette::Active, QPalette::Base);
    if (name == "button") return palette.color(QPalette::Active, QPalette::Button);
    if (name == "highlight") return palette.color(QPalette::Active, QPalette::Highlight);
    if (name == "window text") return palette.color(QPalette::Active, QPalette::WindowText);
    if (name == "highlighted text")
      return palette.color(QPalette::Active, QPalette::HighlightedText);
    qFatal("unknown colour");
  }
};

void TGridPaintingTest::testCellLook_data() {
  QTest::addColumn<QString>("setup");
  QTest::addColumn<QString>("valueText");  // the value field's text while painting
  QTest::addColumn<QString>("focus");      // "grid" or "value field"
  QTest::addColumn<QPoint>("anchor");      // selection from anchor to current cell (column, row)
  QTest::addColumn<QPoint>("current");
  QTest::addColumn<QPoint>("cell");  // the cell looked at
  QTest::addColumn<QString>("background");
  QTest::addColumn<QString>("text");  // colour of the text, or empty for a cell without one

  const QPoint start(TotalColumn, SeriesLegendGridRow);
  QTest::newRow("legend row 1") << "defaults"
                                << "100"
                                << "grid" << start << start
                                << QPoint(ConnectionColumn, SeriesLegendGridRow) << "legend"
                                << "window text";
  QTest::newRow("legend row 2") << "defaults"
                                << "100"
                                << "grid" << start << start
                                << QPoint(ValueBColumn, ParallelLegendGridRow) << "legend"
                                << "window text";
  QTest::newRow("total equal to the value")
      << "defaults"
      << "100"
      << "grid" << start << start << ResultCell(TotalColumn, 239) << "match"
      << "window text";
  QTest::newRow("total, value 100.0")
      << "defaults"
      << "100.0"
      << "grid" << start << start << ResultCell(TotalColumn, 239) << "base"
      << "window text";
  QTest::newRow("total, value 1e2")
      << "defaults"
      << "1e2"
      << "grid" << start << start << ResultCell(TotalColumn, 239) << "base"
      << "window text";
  QTest::newRow("total, value with a blank")
      << "defaults"
      << " 100"
      << "grid" << start << start << ResultCell(TotalColumn, 239) << "base"
      << "window text";
  QTest::newRow("parallel total equal to the value")
      << "exact 100"
      << "100"
      << "grid" << start << start << ResultCell(TotalColumn, 6) << "match"
      << "window text";
  QTest::newRow("near total") << "near 32"
                              << "32"
                              << "grid" << start << start << ResultCell(TotalColumn, 1) << "base"
                              << "window text";
  QTest::newRow("exact total 32") << "near 32"
                                  << "32"
                                  << "grid" << start << start << ResultCell(TotalColumn, 4)
                                  << "match"
                                  << "window text";
  QTest::newRow("E6") << "defaults"
                      << "100"
                      << "grid" << start << start << ResultCell(StandardColumn, 239) << "match"
                      << "window text";
  QTest::newRow("E12") << "defaults"
                       << "100"
                       << "grid" << start << start << ResultCell(StandardColumn, 1) << "base"
                       << "window text";
  QTest::newRow("single") << "defaults"
                          << "100"
                          << "grid" << start << start << ResultCell(ConnectionColumn, 239)
                          << "match"
                          << "window text";
  QTest::newRow("series") << "defaults"
                          << "100"
                          << "grid" << start << start << ResultCell(ConnectionColumn, 1) << "base"
                          << "window text";
  QTest::newRow("missing value B")
      << "defaults"
      << "100"
      << "grid" << start << start << ResultCell(ValueBColumn, 239) << "match"
      << "window text";
  QTest::newRow("value A") << "defaults"
                           << "100"
                           << "grid" << start << start << ResultCell(ValueAColumn, 239) << "base"
                           << "window text";
  // Column 1 tests for "E6": the legend's "-" stays grey.
  QTest::newRow("legend dash") << "defaults"
                               << "100"
                               << "grid" << start << start
                               << QPoint(StandardColumn, SeriesLegendGridRow) << "legend"
                               << "window text";
  QTest::newRow("heading") << "defaults"
                           << "100"
                           << "grid" << start << start << QPoint(TotalColumn, HeadingGridRow)
                           << "button"
                           << "window text";
  QTest::newRow("heading equal to the value")
      << "defaults"
      << "total A,B"
      << "grid" << start << start << QPoint(TotalColumn, HeadingGridRow) << "match"
      << "window text";
  QTest::newRow("legend equal to the value")
      << "defaults"
      << "A + B"
      << "grid" << start << start << QPoint(TotalColumn, SeriesLegendGridRow) << "match"
      << "window text";
  QTest::newRow("other legend, value A + B")
      << "defaults"
      << "A + B"
      << "grid" << start << start << QPoint(TotalColumn, ParallelLegendGridRow) << "legend"
      << "window text";

  QTest::newRow("blank heading") << "none"
                                 << "100"
                                 << "grid" << start << start
                                 << QPoint(ConnectionColumn, HeadingGridRow) << "button"
                                 << "";
  QTest::newRow("blank legend") << "none"
                                << "100"
                                << "grid" << start << start
                                << QPoint(ValueAColumn, ParallelLegendGridRow) << "legend"
                                << "";
  QTest::newRow("blank result row")
      << "none"
      << "100"
      << "grid" << start << start << ResultCell(ValueAColumn, 3) << "base"
      << "";
  QTest::newRow("empty value, blank heading")
      << "none"
      << ""
      << "grid" << start << start << QPoint(TotalColumn, HeadingGridRow) << "match"
      << "";
  QTest::newRow("empty value, blank legend")
      << "none"
      << ""
      << "grid" << start << start << QPoint(TotalColumn, ParallelLegendGridRow) << "match"
      << "";
  QTest::newRow("empty value, blank row")
      << "none"
      << ""
      << "grid" << start << start << ResultCell(TotalColumn, 18) << "match"
      << "";
  QTest::newRow("empty value, other column")
      << "none"
      << ""
      << "grid" << start << start << ResultCell(StandardColumn, 18) << "base"
      << "";

  const QPoint series = ResultCell(ConnectionColumn, 1);
  QTest::newRow("current, focused") << "defaults"
                                    << "100"
                                    << "grid" << series << series << series << "base"
                                    << "window text";
  QTest::newRow("current, focus elsewhere")
      << "defaults"
      << "100"
      << "value field" << series << series << series << "highlight"
      << "highlighted text";
  QTest::newRow("current pink cell, focus elsewhere")
      << "defaults"
      << "100"
      << "value field" << ResultCell(StandardColumn, 239) << ResultCell(StandardColumn, 239)
      << ResultCell(StandardColumn, 239) << "match"
      << "highlighted text";
  QTest::newRow("current legend cell, focus elsewhere")
      << "defaults"
      << "100"
      << "value field" << QPoint(ConnectionColumn, SeriesLegendGridRow)
      << QPoint(ConnectionColumn, SeriesLegendGridRow)
      << QPoint(ConnectionColumn, SeriesLegendGridRow) << "legend"
      << "highlighted text";
  QTest::newRow("range, cell inside")
      << "defaults"
      << "100"
      << "grid" << ResultCell(TotalColumn, 1) << ResultCell(ConnectionColumn, 4)
      << ResultCell(StandardColumn, 2) << "highlight"
      << "highlighted text";
  QTest::newRow("range, current cell")
      << "defaults"
      << "100"
      << "grid" << ResultCell(TotalColumn, 1) << ResultCell(ConnectionColumn, 4)
      << ResultCell(ConnectionColumn, 4) << "base"
      << "window text";
  QTest::newRow("range, legend cell inside")
      << "defaults"
      << "100"
      << "grid" << QPoint(TotalColumn, SeriesLegendGridRow) << ResultCell(ConnectionColumn, 2)
      << QPoint(ConnectionColumn, ParallelLegendGridRow) << "legend"
      << "highlighted text";
  QTest::newRow("range, cell outside")
      << "defaults"
      << "100"
      << "grid" << ResultCell(TotalColumn, 1) << ResultCell(ConnectionColumn, 4)
      << ResultCell(ValueAColumn, 2) << "base"
      << "window text";
}

void TGridPaintingTest::testCellLook() {
  QFETCH(QString, setup);
  QFETCH(QString, valueText);
  QFETCH(QString, focus);
  QFETCH(QPoint, anchor);
  QFETCH(QPoint, current);
  QFETCH(QPoint, cell);
  QFETCH(QString, background);
  QFETCH(QString, text);

  Prepare(setup);
  Form().Res->setText(valueText);
  TStringGrid& grid = Grid();
  grid.SetCurrentCell(current.x(), current.y());
  if (anchor != current) {
    const QItemSelection range(grid.model()->index(ModelRowOfGridRow(anchor.y()), anchor.x()),
                               grid.model()->index(ModelRowOfGridRow(current.y()), current.x()));
    grid.selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
  }
  (focus == "grid" ? static_cast<QWidget*>(&grid) : Form().Res)->setFocus();

  const QImage image = GrabShowing(cell.x(), cell.y());
  const QRect rect = grid.CellRect(cell.x(), cell.y());
  const QColor fill = Colour(background);
  // Inside the outline, above and left of the text.
  QCOMPARE(PixelAt(image, rect.topLeft() + QPoint(1, 1)), fill);
  // The outline is drawn in the fill colour, so it shows no line of its own (the focused cell's
  // dotted frame is the focus rectangle's, tested apart).
  if (!(cell == current && focus == "grid")) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      QCOMPARE(PixelAt(image, {x, rect.top()}), fill);
      QCOMPARE(PixelAt(image, {x, rect.bottom()}), fill);
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      QCOMPARE(PixelAt(image, {rect.left(), y}), fill);
      QCOMPARE(PixelAt(image, {rect.right(), y}), fill);
    }
  }

  // Text: anti-aliased, so its pixels lie between the fill and the font colour; the stems come
  // close to the font colour.
  bool textColourFound = false;
  bool anythingButFill = false;
  for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
    for (int x = rect.left() + 1; x < rect.right(); ++x) {
      const QColor pixel = PixelAt(image, {x, y});
      anythingButFill = anythingButFill || pixel != fill;
      textColourFound = textColourFound || (!text.isEmpty() && 4 * Distance(pixel, Colour(text)) <
                                                                   Distance(fill, Colour(text)));
    }
  }
  QCOMPARE(anythingButFill, !text.isEmpty());
  QCOMPARE(textColourFound, !text.isEmpty());
}

void TGridPaintingTest::testFocusRectangle_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<bool>("dotted");
  QTest::newRow("grid focused") << "grid" << true;
  QTest::newRow("value field focused") << "value field" << false;
}

void TGridPaintingTest::testFocusRectangle() {
  QFETCH(QString, focus);
  QFETCH(bool, dotted);
  // The current cell at start, a grey legend cell.
  (focus == "grid" ? static_cast<QWidget*>(&Grid()) : Form().Res)->setFocus();
  const QImage image = Grid().grab().toImage();
  const QRect rect = Grid().CellRect(TotalColumn, SeriesLegendGridRow);
  // The dots invert every other pixel of the outline, starting at the top-left corner.
  const QColor inverted(255 - LegendColor.red(), 255 - LegendColor.green(),
                        255 - LegendColor.blue());
  int dots = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const bool onOutline =
          x == rect.left() || x == rect.right() || y == rect.top() || y == rect.bottom();
      if (!onOutline) continue;
      const bool dot = dotted && (x - rect.left() + y - rect.top()) % 2 == 0;
      if (dot) ++dots;
      QCOMPARE(PixelAt(image, {x, y}), dot ? inverted : LegendColor);
    }
  }
  QCOMPARE(dots > 0, dotted);
}

void TGridPaintingTest::testTextOffsetAndClipping_data() {
  QTest::addColumn<QString>("setup");
  QTest::addColumn<QPoint>("cell");
  QTest::addColumn<int>("columnWidth");  // the cell's column narrowed or widened to this

  QTest::newRow("heading") << "defaults" << QPoint(StandardColumn, HeadingGridRow) << 55;
  QTest::newRow("legend") << "defaults" << QPoint(ConnectionColumn, SeriesLegendGridRow) << 67;
  QTest::newRow("result") << "defaults" << ResultCell(TotalColumn, 1) << 90;
  QTest::newRow("long total, wide column") << "near 32" << ResultCell(TotalColumn, 1) << 200;
  QTest::newRow("long total cut off") << "near 32" << ResultCell(TotalColumn, 1) << 40;
  QTest::newRow("parallel formula cut off")
      << "defaults" << QPoint(TotalColumn, ParallelLegendGridRow) << 30;
}

void TGridPaintingTest::testTextOffsetAndClipping() {
  QFETCH(QString, setup);
  QFETCH(QPoint, cell);
  QFETCH(int, columnWidth);
  Prepare(setup);
  Grid().SetColWidth(cell.x(), columnWidth);
  // Keep the current cell and its focus frame off the cell looked at.
  Grid().SetCurrentCell(ValueBColumn, GridRowOfResult(28));
  const QImage image = GrabShowing(cell.x(), cell.y());
  const QRect rect = Grid().CellRect(cell.x(), cell.y());
  const QColor fill = PixelAt(image, rect.topLeft() + QPoint(1, 1));

  QRect inked;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (PixelAt(image, {x, y}) != fill) inked |= QRect(x, y, 1, 1);
    }
  }
  QVERIFY(!inked.isEmpty());
  // The text's corner is 2 pixels right of and below the cell's; glyphs start at most a pixel in.
  QVERIFY2(inked.left() >= rect.left() + 2 && inked.left() <= rect.left() + 3,
           qPrintable(QString::number(inked.left() - rect.left())));
  QVERIFY2(inked.top() >= rect.top() + 2 && inked.top() <= rect.top() + 4,
           qPrintable(QString::number(inked.top() - rect.top())));
  // The outline clears the outermost column and row.
  QVERIFY(inked.right() < rect.right());
  QVERIFY(inked.bottom() < rect.bottom());
  // Nothing of the text reaches the grid line right of the cell.
  const QColor line = cell.y() == HeadingGridRow ? QColor(0, 0, 0) : QColor(192, 192, 192);
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    QCOMPARE(PixelAt(image, {rect.right() + 1, y}), line);
  }
}

void TGridPaintingTest::testGridLines_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<QColor>("cellBackground");
  QTest::addColumn<QColor>("line");

  QTest::newRow("heading row") << HeadingGridRow << QColor(Qt::white) << QColor(0, 0, 0);
  QTest::newRow("legend row") << SeriesLegendGridRow << QColor(Qt::white) << QColor(192, 192, 192);
  QTest::newRow("result row") << GridRowOfResult(3) << QColor(Qt::white) << QColor(192, 192, 192);
  QTest::newRow("result row on silver")
      << GridRowOfResult(3) << QColor(192, 192, 192) << QColor(128, 128, 128);
  QTest::newRow("heading row on silver")
      << HeadingGridRow << QColor(192, 192, 192) << QColor(0, 0, 0);
}

void TGridPaintingTest::testGridLines() {
  QFETCH(int, row);
  QFETCH(QColor, cellBackground);
  QFETCH(QColor, line);
  QPalette palette = Grid().palette();
  palette.setColor(QPalette::Base, cellBackground);
  Grid().setPalette(palette);
  Prepare("defaults");

  const QImage image = Grid().grab().toImage();
  for (int column = 0; column < ResultColumnCount; ++column) {
    const QRect rect = Grid().CellRect(column, row);
    // The line right of the cell and the line below it.
    for (int y = rect.top(); y <= rect.bottom() + 1; ++y) {
      QCOMPARE(PixelAt(image, {rect.right() + 1, y}), line);
    }
    for (int x = rect.left(); x <= rect.right() + 1; ++x) {
      QCOMPARE(PixelAt(image, {x, rect.bottom() + 1}), line);
    }
  }
}

void TGridPaintingTest::testScrollingDownKeepsOnlyTheHeadingRow() {
  Prepare("defaults");
  TStringGrid& grid = Grid();
  const QRect heading = grid.CellRect(TotalColumn, HeadingGridRow);
  const int firstRow = GridRowOfResult(198);
  grid.scrollTo(grid.model()->index(ModelRowOfGridRow(firstRow), TotalColumn),
                QAbstractItemView::PositionAtTop);
  const QImage image = grid.grab().toImage();

  QCOMPARE(grid.CellRect(TotalColumn, HeadingGridRow), heading);
  QCOMPARE(GridRowOfModelRow(grid.rowAt(0)), firstRow);
  QCOMPARE(grid.CellRect(TotalColumn, firstRow).top(), heading.bottom() + 2);
  QCOMPARE(PixelAt(image, heading.topLeft() + QPoint(1, 1)),
           grid.palette().color(QPalette::Active, QPalette::Button));
  // The legend rows scrolled away with the results: no grey below the heading.
  const QRect firstShown = grid.CellRect(ConnectionColumn, firstRow);
  QCOMPARE(PixelAt(image, firstShown.topLeft() + QPoint(1, 1)),
           grid.palette().color(QPalette::Active, QPalette::Base));
}

void TGridPaintingTest::testScrollingSidewaysMovesTheHeadingWithItsColumns() {
  Prepare("defaults");
  Form().resize(200, 292);
  TStringGrid& grid = Grid();
  QTRY_COMPARE(grid.width(), 200);
  QScrollBar* bar = grid.horizontalScrollBar();
  QVERIFY(bar->maximum() > 0);
  const int headingLeft = grid.CellRect(ConnectionColumn, HeadingGridRow).left();
  const int rowLeft = grid.CellRect(ConnectionColumn, GridRowOfResult(3)).left();
  QCOMPARE(headingLeft, rowLeft);
  bar->setValue(bar->maximum());
  QVERIFY(grid.CellRect(ConnectionColumn, HeadingGridRow).left() < headingLeft);
  QCOMPARE(grid.CellRect(ConnectionColumn, HeadingGridRow).left(),
           grid.CellRect(ConnectionColumn, GridRowOfResult(3)).left());
}

void TGridPaintingTest::testOnlyVisibleCellsArePainted_data() {
  QTest::addColumn<QString>("setup");
  QTest::newRow("defaults, 321 rows") << "defaults";
  QTest::newRow("widest window, 49,059 rows") << "widest";
}

// The command repaints the grid before it returns, once, and only the cells in view.
void TGridPaintingTest::testOnlyVisibleCellsArePainted() {
  QFETCH(QString, setup);
  TStringGrid& grid = Grid();
  int painted = 0;
  const TDrawCellEvent handler = grid.OnDrawCell;
  grid.OnDrawCell = [&painted, handler](QObject* Sender, int ACol, int ARow, const QRect& Rect,
                                        TGridDrawState State) {
    ++painted;
    handler(Sender, ACol, ARow, Rect, State);
  };
  Prepare(setup);
  grid.OnDrawCell = handler;
  QVERIFY(grid.RowCount() >= 321);

  // The heading row and the rows that fit the viewport, a partly shown one included.
  const int rowPitch = TStringGrid::DefaultRowHeight + TStringGrid::GridLineWidth;
  const int visibleRows = grid.viewport()->height() / rowPitch + 1;
  QVERIFY(painted > 5);
  QVERIFY2(painted <= (visibleRows + 1) * ResultColumnCount, qPrintable(QString::number(painted)));
}

void TGridPaintingTest::testFocusAndActivationRepaintOnlyTheSelection_data() {
  QTest::addColumn<QString>("focus");   // before: "grid" or "value field"
  QTest::addColumn<QString>("change");  // "focus moves" or "another window activated and back"
  QTest::addColumn<QPoint>("anchor");   // the selection, from anchor to current cell
  QTest::addColumn<QPoint>("current");

  const QPoint cell = ResultCell(ConnectionColumn, 1);
  QTest::newRow("grid loses the focus") << "grid"
                                        << "focus moves" << cell << cell;
  QTest::newRow("grid gains the focus") << "value field"
                                        << "focus moves" << cell << cell;
  QTest::newRow("grid loses the focus, a range selected")
      << "grid"
      << "focus moves" << ResultCell(TotalColumn, 1) << ResultCell(ConnectionColumn, 4);
  QTest::newRow("focused grid, another window activated") << "grid"
                                                          << "activation" << cell << cell;
  QTest::newRow("unfocused grid, another window activated") << "value field"
                                                            << "activation" << cell << cell;
}

// Only the cells whose look changes are painted again: a value typed since the calculation does
// not recolour column 0 because the focus or the active window changed.
void TGridPaintingTest::testFocusAndActivationRepaintOnlyTheSelection() {
  QFETCH(QString, focus);
  QFETCH(QString, change);
  QFETCH(QPoint, anchor);
  QFETCH(QPoint, current);
  Prepare("defaults");
  TStringGrid& grid = Grid();
  grid.SetCurrentCell(current.x(), current.y());
  const QItemSelection range(grid.model()->index(ModelRowOfGridRow(anchor.y()), anchor.x()),
                             grid.model()->index(ModelRowOfGridRow(current.y()), current.x()));
  grid.selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
  Form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&Form()));
  QWidget* const focused = focus == "grid" ? static_cast<QWidget*>(&grid) : Form().Res;
  focused->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), focused);
  Form().Res->setText(QStringLiteral("95"));
  QTest::qWait(20);

  QSet<QPoint> painted;
  const TDrawCellEvent handler = grid.OnDrawCell;
  grid.OnDrawCell = [&painted, handler](QObject* Sender, int ACol, int ARow, const QRect& Rect,
                                        TGridDrawState State) {
    painted << QPoint(ACol, ARow);
    handler(Sender, ACol, ARow, Rect, State);
  };
  if (change == "focus moves") {
    (focus == "grid" ? static_cast<QWidget*>(Form().Res) : &grid)->setFocus();
  } else {
    ShowReferenceWindow(Form2);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Form()));
  }
  QTest::qWait(50);
  grid.OnDrawCell = handler;

  QSet<QPoint> expected;
  const bool selectionChangesLook = change == "focus moves" || focus == "grid";
  for (int row = anchor.y(); selectionChangesLook && row <= current.y(); ++row) {
    for (int column = anchor.x(); column <= current.x(); ++column) expected << QPoint(column, row);
  }
  QCOMPARE(painted, expected);
}

KELVARO_TEST_MAIN(TGridPaintingTest)
#include "grid_painting_test.moc"
