// The results model over the rows of real searches: its cells are kelvaro-cli's TSV fields for
// the same words (read by its own parser into the listing's request), line for line; a whole window
// beyond MaxShownRows keeps its first rows and the exact count; sorting by a number, a text and the
// schematic is stable and the query's order comes back; the schematic, accessible text and tooltip
// roles.

#include "results_model.h"

#include <QtTest>
#include <algorithm>

#include "command_line.h"
#include "listed_rows.h"
#include "networks_window_fixture.h"

using namespace kelvaro;

namespace {

std::shared_ptr<const TListedRows> Found(const TFindRequest& request) {
  TSearchControl control;
  return ListFind(std::make_shared<const TFindListing>(request), control);
}

std::shared_ptr<const TListedRows> Dividers(const TDividerRequest& request) {
  TSearchControl control;
  return ListDivider(std::make_shared<const TDividerListing>(request), control);
}

// The model's texts as TSV lines under their heading, in the order shown.
QString ModelText(const TResultsModel& model) {
  QStringList lines;
  QStringList heading;
  for (int column = 1; column < model.columnCount(); ++column) {
    heading << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  lines << heading.join(QLatin1Char('\t'));
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 1; column < model.columnCount(); ++column) {
      cells << model.index(row, column).data().toString();
    }
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

TFindRequest E96Request() {
  TFindRequest request;
  request.TargetText = "4k7";
  request.ToleranceText = "0.1";
  request.Parts.Series = TSeries::E96;
  request.Limit = 0;
  return request;
}

int Column(const TResultsModel& model, const QString& name) {
  for (int column = 0; column < model.columnCount(); ++column) {
    if (model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == name) return column;
  }
  return -1;
}

}  // namespace

class TResultsModelTest : public QObject {
  Q_OBJECT

 private slots:
  void CellsAreTheCommandsFields_data();
  void CellsAreTheCommandsFields();
  void WholeWindowBeyondTheShownRows();
  void SortsStablyAndComesBack();
  void SortsTextsAndSchematics();
  void QueryRowsInTheOrderShown();
  void Roles();
};

void TResultsModelTest::CellsAreTheCommandsFields_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("divider");
  QTest::newRow("find E96 4k7 0.1 whole window")
      << QStringList{"find", "--series", "E96", "--limit", "0", "--", "4k7", "0.1"} << false;
  QTest::newRow("find E192 three parts rkm by value")
      << QStringList{"find", "--series", "E192",  "--resistors", "3",  "--units",
                     "rkm",  "--sort",   "value", "--",          "10k"}
      << false;
  QTest::newRow("find parallel E12 range excluded")
      << QStringList{"find",    "--series", "E12",       "--connections", "parallel",
                     "--range", "1k..1M",   "--exclude", "10k",           "--limit",
                     "7",       "--",       "6k8"}
      << false;
  QTest::newRow("divider vin vout impedance")
      << QStringList{"divider",     "--vin",     "12", "--vout", "3.3",
                     "--impedance", "10k..100k", "--", "1"}
      << true;
  QTest::newRow("divider vref vout two-part legs")
      << QStringList{"divider", "--vref", "0.8", "--vout",  "3.3", "--series",
                     "E96",     "--legs", "2",   "--limit", "5"}
      << true;
  QTest::newRow("divider ratio by impedance plain")
      << QStringList{"divider", "--ratio", "0.25", "--sort", "impedance", "--units", "plain"}
      << true;
}

void TResultsModelTest::CellsAreTheCommandsFields() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, divider);
  // The same words read by the command line's parser, whose options are the listing's request.
  std::vector<std::string> words{"kelvaro-cli"};
  for (const QString& argument : arguments) words.push_back(argument.toStdString());
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  const cli::TCommand command = cli::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  const std::shared_ptr<const TListedRows> rows =
      divider ? Dividers(std::get<cli::TDividerOptions>(command))
              : Found(std::get<cli::TFindOptions>(command));
  TResultsModel model;
  model.SetRows(rows);
  const TCommandOutput output = RunCommand(arguments);
  QCOMPARE(output.Status, 0);
  QVERIFY(model.rowCount() > 0);
  QCOMPARE(ModelText(model), QString::fromUtf8(output.Output));
}

void TResultsModelTest::WholeWindowBeyondTheShownRows() {
  TFindRequest request;
  request.TargetText = "4k7";
  request.ToleranceText = "90";
  request.Resistors = 3;
  request.Limit = 0;
  const std::shared_ptr<const TListedRows> rows = Found(request);
  const TCommandOutput command =
      RunCommand({"find", "--resistors", "3", "--limit", "0", "--", "4k7", "90"});
  const QList<QByteArray> lines = command.Output.split('\n');
  // The heading, every network, and the empty piece after the last line feed.
  const auto found = static_cast<std::uint64_t>(lines.size() - 2);
  QVERIFY(found > MaxShownRows);
  QCOMPARE(rows->RowCount(), MaxShownRows);
  QCOMPARE(rows->FoundCount(), found);
  TResultsModel model;
  model.SetRows(rows);
  const QByteArray shown = lines.mid(0, static_cast<qsizetype>(MaxShownRows) + 1).join('\n') + '\n';
  QCOMPARE(ModelText(model).toUtf8(), shown);
}

void TResultsModelTest::SortsStablyAndComesBack() {
  TResultsModel model;
  model.SetRows(Found(E96Request()));
  const QString queryOrder = ModelText(model);
  const int total = Column(model, "total");
  const int error = Column(model, "error_percent");
  QVERIFY(model.rowCount() > 20);

  model.sort(total, Qt::AscendingOrder);
  for (int row = 1; row < model.rowCount(); ++row) {
    const double before = model.index(row - 1, total).data().toDouble();
    const double after = model.index(row, total).data().toDouble();
    QVERIFY(before <= after);
    // Equal totals keep the query's order.
    if (before == after) QVERIFY(model.QueryRow(row - 1) < model.QueryRow(row));
  }
  model.sort(total, Qt::DescendingOrder);
  for (int row = 1; row < model.rowCount(); ++row) {
    QVERIFY(model.index(row - 1, total).data().toDouble() >=
            model.index(row, total).data().toDouble());
  }
  // Signed errors as numbers, not as texts ("-0.05" before "0.01", "-0.1" before "-0.05").
  model.sort(error, Qt::AscendingOrder);
  for (int row = 1; row < model.rowCount(); ++row) {
    QVERIFY(model.index(row - 1, error).data().toDouble() <=
            model.index(row, error).data().toDouble());
  }
  model.sort(-1, Qt::AscendingOrder);
  QCOMPARE(ModelText(model), queryOrder);
}

void TResultsModelTest::SortsTextsAndSchematics() {
  TResultsModel model;
  model.SetRows(Found(E96Request()));
  const int network = Column(model, "network");
  model.sort(network, Qt::AscendingOrder);
  for (int row = 1; row < model.rowCount(); ++row) {
    QVERIFY(model.index(row - 1, network).data().toString().toUtf8() <=
            model.index(row, network).data().toString().toUtf8());
  }
  // By shape: the topologies in their rank order, fewer parts first.
  model.sort(0, Qt::AscendingOrder);
  for (int row = 1; row < model.rowCount(); ++row) {
    const auto shape = [&](int at) {
      return model.index(at, 0).data(TResultsModel::SchematicRole).value<TSchematic>().Network;
    };
    QVERIFY(shape(row - 1) <= shape(row));
    if (shape(row - 1) == shape(row)) QVERIFY(model.QueryRow(row - 1) < model.QueryRow(row));
  }
  // The r3 column of two-part networks is empty: those rows come after every number.
  TFindRequest request = E96Request();
  request.Resistors = 3;
  request.ToleranceText = "0.01";
  model.SetRows(Found(request));
  const int r3 = Column(model, "r3");
  model.sort(r3, Qt::AscendingOrder);
  bool empty = false;
  for (int row = 0; row < model.rowCount(); ++row) {
    const bool rowEmpty = model.index(row, r3).data().toString().isEmpty();
    QVERIFY(!empty || rowEmpty);
    empty = rowEmpty;
  }
  QVERIFY(empty);
}

void TResultsModelTest::QueryRowsInTheOrderShown() {
  TResultsModel model;
  model.SetRows(Found(E96Request()));
  model.sort(Column(model, "total"), Qt::DescendingOrder);
  const QModelIndexList indexes{model.index(5, 2), model.index(1, 0), model.index(5, 3),
                                model.index(3, 1)};
  const std::vector<std::size_t> rows = model.QueryRows(indexes);
  QCOMPARE(rows.size(), std::size_t{3});
  QCOMPARE(rows[0], model.QueryRow(1));
  QCOMPARE(rows[1], model.QueryRow(3));
  QCOMPARE(rows[2], model.QueryRow(5));
}

void TResultsModelTest::Roles() {
  TResultsModel model;
  TFindRequest request;
  request.TargetText = "4k81";
  request.ToleranceText = "1";
  request.Parts.Series = TSeries::E12;
  request.Connections = TConnections::Parallel;
  request.Limit = 1;
  model.SetRows(Found(request));
  QCOMPARE(model.rowCount(), 1);
  const QModelIndex schematic = model.index(0, 0);
  QCOMPARE(schematic.data(Qt::DisplayRole), QVariant());
  QCOMPARE(schematic.data(Qt::AccessibleTextRole).toString(), QString("5.6k || 33k"));
  QCOMPARE(schematic.data(TResultsModel::SchematicRole).value<TSchematic>(),
           TSchematic(TTopology::Parallel2));
  const QString details = model.index(0, 3).data(Qt::ToolTipRole).toString();
  QVERIFY2(details.startsWith("total 4787.5647668393785352236591279506683349609375 \u03A9\n"),
           qPrintable(details));
  QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("schematic"));
  QCOMPARE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 1);

  TDividerRequest divider;
  divider.InputVoltageText = "12";
  divider.OutputVoltageText = "3";
  divider.Limit = 1;
  model.SetRows(Dividers(divider));
  const QModelIndex pair = model.index(0, 0);
  const QString text = pair.data(Qt::AccessibleTextRole).toString();
  QVERIFY2(text.startsWith("r1 ") && text.contains(", r2 "), qPrintable(text));
  QVERIFY(pair.data(TResultsModel::SchematicRole).value<TSchematic>().LowerLeg.has_value());
  QCOMPARE(model.headerData(model.columnCount() - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
           QString("part_power"));
}

KELVARO_NETWORKS_TEST_MAIN(TResultsModelTest)
#include "results_model_test.moc"
