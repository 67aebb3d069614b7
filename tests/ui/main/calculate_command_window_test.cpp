// The calculate command bound to the window: what it writes to the grid and the status bar, in
// which order, and what a failure leaves behind.

#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

#include "main_window_fixture.h"

using namespace kelvaro;

namespace {

using TRowCheck = QPair<int, QStringList>;  // absolute grid row, its five texts

const QStringList Heading = {"total A,B", "Standard", "Connections", "Value A", "Value B"};
const QStringList SeriesLegend = {"A + B", "-", "series", "A", "B"};
const QStringList ParallelLegend = {"1/((1/A)+(1/B))", "-", "parallel", "A", "B"};

// One write to the status bar: panel and text.
using TStatusWrite = QPair<int, QString>;

QList<TStatusWrite> StatusWrites(const QSignalSpy& spy) {
  QList<TStatusWrite> writes;
  for (const QList<QVariant>& arguments : spy) {
    writes << TStatusWrite(arguments.at(0).toInt(), arguments.at(1).toString());
  }
  return writes;
}

}  // namespace

class TCalculateCommandWindowTest final : public TMainWindowTest {
  Q_OBJECT

 private slots:
  void testCalculation_data();
  void testCalculation();
  void testFewerRowsHideEarlierResults();
  void testTwoRunsInARowWriteTheSame();
  void testStatusTextsInOrder_data();
  void testStatusTextsInOrder();
  void testFailures_data();
  void testFailures();
  void testColumnWidthsAndCurrentCellSurviveACalculation();
  void testCurrentCellBeyondTheNewLastRowMovesOntoIt();
  void testDecimalSeparatorFollowsLocale();
};

void TCalculateCommandWindowTest::testCalculation_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("tolerance");
  QTest::addColumn<bool>("lowRange");
  QTest::addColumn<QString>("count");
  QTest::addColumn<int>("rows");
  QTest::addColumn<QList<TRowCheck>>("checks");

  const QList<TRowCheck> fixedRows = {{HeadingGridRow, Heading},
                                      {SeriesLegendGridRow, SeriesLegend},
                                      {ParallelLegendGridRow, ParallelLegend}};
  QTest::newRow("defaults") << "100"
                            << "5" << false << "318" << 321
                            << (fixedRows +
                                QList<TRowCheck>{
                                    {GridRowOfResult(1), {"95", "E12", "series", "68", "27"}},
                                    {GridRowOfResult(239), {"100", "E6", "single", "100", "-"}},
                                    {GridRowOfResult(317), {"105", "E24", "series", "30", "75"}},
                                    {GridRowOfResult(318), {"105", "E24", "series", "43", "62"}}});
  QTest::newRow("tolerance 0")
      << "100"
      << "0" << false << "8" << 11
      << (fixedRows +
          QList<TRowCheck>{{GridRowOfResult(1), {"100", "E6", "single", "100", "-"}},
                           {GridRowOfResult(2), {"100", "E12", "series", "18", "82"}},
                           {GridRowOfResult(3), {"100", "E12", "single", "100", "-"}},
                           {GridRowOfResult(4), {"100", "E24", "series", "18", "82"}},
                           {GridRowOfResult(5), {"100", "E24", "single", "100", "-"}},
                           {GridRowOfResult(6), {"100", "E24", "parallel", "150", "300"}},
                           {GridRowOfResult(7), {"100", "E24", "parallel", "110", "1100"}},
                           {GridRowOfResult(8), {"100", "E24", "parallel", "200", "200"}}});
  QTest::newRow("no results") << "100"
                              << "-5" << false << "0" << 3 << fixedRows;
  QTest::newRow("47 in 1-10M ohm")
      << "47"
      << "0" << false << "5" << 8
      << (fixedRows + QList<TRowCheck>{{GridRowOfResult(1), {"47", "E6", "single", "47", "-"}},
                                       {GridRowOfResult(5), {"47", "E24", "series", "11", "36"}}});
  QTest::newRow("47 in 0.01-100K ohm")
      << "47"
      << "0" << true << "1" << 4
      << (fixedRows + QList<TRowCheck>{{GridRowOfResult(1), {"47", "E24", "series", "27", "20"}}});
  QTest::newRow("parallel totals")
      << "32"
      << "0.1" << false << "9" << 12
      << (fixedRows + QList<TRowCheck>{
                          {GridRowOfResult(1), {"31.9727891156463", "E6", "parallel", "47", "100"}},
                          {GridRowOfResult(9), {"32", "E24", "series", "16", "16"}}});
}

void TCalculateCommandWindowTest::testCalculation() {
  QFETCH(QString, value);
  QFETCH(QString, tolerance);
  QFETCH(bool, lowRange);
  QFETCH(QString, count);
  QFETCH(int, rows);
  QFETCH(QList<TRowCheck>, checks);

  Calculate(Form(), value, tolerance, lowRange);
  const TStringGrid& grid = *Form().SGrid1;
  QCOMPARE(Form().Status1->PanelText(0), count);
  QCOMPARE(Form().Status1->PanelText(1), QStringLiteral("complete"));
  QCOMPARE(grid.RowCount(), rows);
  QCOMPARE(grid.model()->rowCount(), rows - 1);
  const QList<QStringList> texts = GridTexts(grid);
  for (const auto& [row, cells] : checks) QCOMPARE(texts.at(row), cells);
}

void TCalculateCommandWindowTest::testFewerRowsHideEarlierResults() {
  Calculate(Form(), "100", "5");
  Calculate(Form(), "100", "-5");
  QCOMPARE(Form().SGrid1->RowCount(), 3);
  QCOMPARE(Form().SGrid1->model()->rowCount(), 2);
  QCOMPARE(GridTexts(*Form().SGrid1), (QList<QStringList>{Heading, SeriesLegend, ParallelLegend}));
}

void TCalculateCommandWindowTest::testTwoRunsInARowWriteTheSame() {
  Calculate(Form(), "100", "5");
  const QList<QStringList> first = GridTexts(*Form().SGrid1);
  Calculate(Form(), "100", "5");
  QCOMPARE(GridTexts(*Form().SGrid1), first);
  QCOMPARE(first.size(), 321);
}

void TCalculateCommandWindowTest::testStatusTextsInOrder_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("tolerance");
  QTest::addColumn<QList<TStatusWrite>>("writes");
  QTest::addColumn<QStringList>("errors");

  const QList<TStatusWrite> phases = {{1, "E6 generating..."},
                                      {1, "E12 generating..."},
                                      {1, "E24 generating..."},
                                      {1, "tolerance extracting..."}};
  QTest::newRow("defaults") << "100"
                            << "5"
                            << (phases + QList<TStatusWrite>{{1, "duplicate extracting..."},
                                                             {1, "trash extracting..."},
                                                             {0, "318"},
                                                             {1, "sorting..."},
                                                             {0, "318"},
                                                             {1, "complete"}})
                            << QStringList();
  QTest::newRow("empty value") << ""
                               << "5" << QList<TStatusWrite>{{1, "error  input again"}}
                               << QStringList{"'' は浮動小数点数ではありません."};
  QTest::newRow("bound overflow") << "1e300"
                                  << "1e12" << phases
                                  << QStringList{"浮動小数点数のオーバーフロー."};
}

void TCalculateCommandWindowTest::testStatusTextsInOrder() {
  QFETCH(QString, value);
  QFETCH(QString, tolerance);
  QFETCH(QList<TStatusWrite>, writes);
  QFETCH(QStringList, errors);

  QSignalSpy spy(Form().Status1, &TStatusBar::PanelTextWritten);
  Calculate(Form(), value, tolerance);
  QCOMPARE(StatusWrites(spy), writes);
  QCOMPARE(Fixture->Errors.Take(), errors);
}

void TCalculateCommandWindowTest::testFailures_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("tolerance");
  QTest::addColumn<QString>("boxText");
  QTest::addColumn<QString>("messagePanel");  // panel 1 after the failure

  QTest::newRow("empty value") << ""
                               << "5"
                               << "'' は浮動小数点数ではありません."
                               << "error  input again";
  QTest::newRow("unit letter") << "4.7K"
                               << "5"
                               << "'4.7K' は浮動小数点数ではありません."
                               << "complete";
  QTest::newRow("blanks only") << "  "
                               << "5"
                               << "'  ' は浮動小数点数ではありません."
                               << "complete";
  QTest::newRow("empty tolerance") << "100"
                                   << ""
                                   << "'' は浮動小数点数ではありません."
                                   << "complete";
  QTest::newRow("percent sign") << "100"
                                << "5%"
                                << "'5%' は浮動小数点数ではありません."
                                << "complete";
  // The box shows the whole message, the part after a NUL character included.
  const QString withNul = QStringLiteral("1") + QChar(0) + QStringLiteral("2");
  QTest::newRow("NUL in the value") << withNul << "5"
                                    << "'" + withNul + "' は浮動小数点数ではありません."
                                    << "complete";
  QTest::newRow("value beyond double") << "1e400"
                                       << "5"
                                       << "浮動小数点数のオーバーフロー."
                                       << "complete";
  QTest::newRow("bound overflow") << "1e300"
                                  << "1e12"
                                  << "浮動小数点数のオーバーフロー."
                                  << "tolerance extracting...";
}

void TCalculateCommandWindowTest::testFailures() {
  QFETCH(QString, value);
  QFETCH(QString, tolerance);
  QFETCH(QString, boxText);
  QFETCH(QString, messagePanel);

  // A completed calculation first: the failure must leave its grid and count alone.
  Calculate(Form(), "100", "5");
  const QList<QStringList> before = GridTexts(*Form().SGrid1);

  Calculate(Form(), value, tolerance);
  QCOMPARE(Fixture->Errors.Take(), QStringList{boxText});
  QCOMPARE(GridTexts(*Form().SGrid1), before);
  QCOMPARE(Form().Status1->PanelText(0), QStringLiteral("318"));
  QCOMPARE(Form().Status1->PanelText(1), messagePanel);

  // The window stays usable.
  Calculate(Form(), "100", "0");
  QCOMPARE(Form().Status1->PanelText(0), QStringLiteral("8"));
  QCOMPARE(Form().Status1->PanelText(1), QStringLiteral("complete"));
}

void TCalculateCommandWindowTest::testColumnWidthsAndCurrentCellSurviveACalculation() {
  TStringGrid& grid = *Form().SGrid1;
  grid.SetColWidth(0, 150);
  grid.SetCurrentCell(ConnectionColumn, GridRowOfResult(28));
  Calculate(Form(), "100", "5");
  QCOMPARE(grid.ColWidth(0), 150);
  QCOMPARE(grid.ColWidth(1), 55);
  QCOMPARE(grid.Col(), ConnectionColumn);
  QCOMPARE(grid.Row(), GridRowOfResult(28));
}

void TCalculateCommandWindowTest::testCurrentCellBeyondTheNewLastRowMovesOntoIt() {
  TStringGrid& grid = *Form().SGrid1;
  Calculate(Form(), "100", "5");
  grid.SetCurrentCell(ValueAColumn, GridRowOfResult(198));
  Calculate(Form(), "100", "0");
  // Eight results: the last is result 8.
  QCOMPARE(grid.Col(), ValueAColumn);
  QCOMPARE(grid.Row(), GridRowOfResult(8));
}

// Run twice by CTest: under C.UTF-8 (a point) and under de_DE.UTF-8 (a comma).
void TCalculateCommandWindowTest::testDecimalSeparatorFollowsLocale() {
  const QString separator = QLocale::system().decimalPoint();
  const QString other = separator == "," ? "." : ",";

  Calculate(Form(), "4" + other + "7", "0");
  QCOMPARE(Fixture->Errors.Take(), QStringList{"'4" + other + "7' は浮動小数点数ではありません."});

  Calculate(Form(), "4" + separator + "7", "0");
  QCOMPARE(Form().Status1->PanelText(1), QStringLiteral("complete"));
  const QList<QStringList> texts = GridTexts(*Form().SGrid1);
  QCOMPARE(texts.at(GridRowOfResult(1)),
           (QStringList{"4" + separator + "7", "E6", "single", "4" + separator + "7", "-"}));
  // Parallel totals carry the separator too.
  Calculate(Form(), "32", "0" + separator + "1");
  QCOMPARE(GridTexts(*Form().SGrid1).at(GridRowOfResult(1)).at(TotalColumn),
           "31" + separator + "9727891156463");
}

KELVARO_TEST_MAIN(TCalculateCommandWindowTest)
#include "calculate_command_window_test.moc"
