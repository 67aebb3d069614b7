// Kelvaro Networks' window as a user drives it: typing and Enter, the fields of both pages, the
// messages at the fields and in the line above the results, copying and saving against
// kelvaro-cli's output for the same query, stopping and replacing a running search, the note for
// a window of more networks than are shown, keyboard and access, the classic look, and what the
// window remembers. No test may see a modal dialog.

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QUrl>
#include <functional>

#include "app_fonts.h"
#include "classic_colours.h"
#include "networks_window_fixture.h"

using namespace kelvaro;

namespace {

using TFill = std::function<void(TQueryPage&)>;

void SetText(TQueryPage& page, const char* field, const QString& text) {
  Field<QLineEdit>(page, field).setText(text);
}
void Choose(TQueryPage& page, const char* field, const QString& choice) {
  QComboBox& combo = Field<QComboBox>(page, field);
  const int index = combo.findText(choice);
  if (index < 0) qFatal("no choice %s in %s", qPrintable(choice), field);
  combo.setCurrentIndex(index);
}
void SetLimit(TQueryPage& page, int limit) { Field<QSpinBox>(page, "limit").setValue(limit); }
// The series field takes any text, as the command's --series does; blank is none.
void SetSeries(TQueryPage& page, const QString& series) {
  Field<QComboBox>(page, "series").setCurrentText(series);
}

// The message kelvaro-cli prints for the arguments, without its program prefix and, after a usage
// error, without its pointer to the help (the command line's own).
QString CommandMessage(const QStringList& arguments) {
  const TCommandOutput output = RunCommand(arguments);
  QString message = QString::fromUtf8(output.Errors).trimmed();
  message.remove(QRegularExpression(QStringLiteral("\nkelvaro-cli: Try '[^']*'\\.$")));
  message.remove(QRegularExpression(QStringLiteral("^kelvaro-cli: ")));
  return message;
}
void Check(TQueryPage& page, const char* field) { Field<QCheckBox>(page, field).setChecked(true); }

QAction* MenuAction(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
  }
  qFatal("no menu item %s", qPrintable(text));
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The letter after each single '&' of a text, lower case.
QList<QChar> AccessKeys(const QString& text) {
  QList<QChar> keys;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    keys << text[i + 1].toLower();
  }
  return keys;
}

}  // namespace

class TNetworksWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void TypeEnterAndSeeTheResults();
  void SavedListingIsTheCommandsOutput_data();
  void SavedListingIsTheCommandsOutput();
  void MessageAtTheField_data();
  void MessageAtTheField();
  void MessagesInTheLine();
  void CopiesTheRowsShown();
  void StopsAtOnceAndKeepsTheResults();
  void NewSearchReplacesARunningOne();
  void CancelledSaveLeavesNoFile();
  void DroppedFileIsTheStockFile();
  void PartsFieldsFollowEachOther();
  void AccessKeysNamesAndTabOrder();
  void TableForAScreenReader();
  void SchematicsInTheTable();
  void ClassicLook();
  void RemembersQueriesAndSize();
  void FirstStartFitsTheScreen();

 private:
  TNetworksWindow& Window() const { return *Fixture->Window; }
  // A BOM whose values are in a column of its own name (Nominal), with a capacitor's row that is
  // skipped with a warning; for the rows of the data functions.
  QString BomFile() const { return Files.filePath(QStringLiteral("bom.csv")); }
  QTemporaryDir Files;
  std::unique_ptr<TNetworksWindowFixture> Fixture;
};

void TNetworksWindowTest::initTestCase() {
  QVERIFY(Files.isValid());
  QFile bom(BomFile());
  QVERIFY(bom.open(QIODevice::WriteOnly));
  bom.write(
      "Designator,Footprint,Nominal,On hand\n"
      "R1,0603,4k7,10\nR2,0603,1k 1%,5\nR3,0603,10k,2\nR4,0603,2k2,1\nC1,0603,100n,4\n");
}

void TNetworksWindowTest::init() {
  Fixture = std::make_unique<TNetworksWindowFixture>();
  QVERIFY(Fixture->Folder.isValid());
}

void TNetworksWindowTest::cleanup() {
  const QStringList dialogs = Fixture->Dialogs.Seen();
  Fixture.reset();
  QVERIFY2(dialogs.isEmpty(), qPrintable(QStringLiteral("dialogs: ") + dialogs.join(" | ")));
}

void TNetworksWindowTest::TypeEnterAndSeeTheResults() {
  TNetworksPage& page = Window().Networks();
  QLineEdit& target = Field<QLineEdit>(page, "target");
  QTRY_VERIFY(target.hasFocus());
  QSignalSpy ended(&page, &TQueryPage::JobEnded);
  QTest::keyClicks(&target, QStringLiteral("4k7"));
  QTest::keyClick(&target, Qt::Key_Return);
  QVERIFY(ended.wait(30000));
  QCOMPARE(TableText(page.Results()), QString::fromUtf8(RunCommand({"find", "--", "4k7"}).Output));
  QCOMPARE(page.MessageLine().text(), QString("20 networks"));
  // Enter in a choice searches as well.
  QComboBox& resistors = Field<QComboBox>(page, "resistors");
  resistors.setFocus();
  Choose(page, "resistors", "1");
  QTest::keyClick(&resistors, Qt::Key_Enter);
  QVERIFY(ended.wait(30000));
  QCOMPARE(TableText(page.Results()),
           QString::fromUtf8(RunCommand({"find", "--resistors", "1", "--", "4k7"}).Output));
  // And in the series field, typed: a union it does not offer.
  QComboBox& series = Field<QComboBox>(page, "series");
  series.setFocus();
  series.lineEdit()->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("E12+E48"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QVERIFY(ended.wait(30000));
  QCOMPARE(
      TableText(page.Results()),
      QString::fromUtf8(
          RunCommand({"find", "--resistors", "1", "--series", "E12+E48", "--", "4k7"}).Output));
  QCOMPARE(series.count(), 10);
}

void TNetworksWindowTest::SavedListingIsTheCommandsOutput_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<TFill>("fill");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("format");
  const auto row = [](const char* name, int tab, TFill fill, QStringList arguments,
                      const char* format) {
    QTest::newRow(name) << tab << fill << arguments << QString(format);
  };
  const TFill e96 = [](TQueryPage& page) {
    SetText(page, "target", " 4k7 ");
    SetText(page, "tolerance", "0.1");
    SetSeries(page, "E96");
    SetLimit(page, 0);
  };
  const QStringList e96Words{"find", "--series", "E96", "--limit", "0", "--", "4k7", "0.1"};
  for (const char* format : {"tsv", "csv", "json"}) {
    row(qPrintable(QStringLiteral("find E96 4k7 0.1 %1").arg(format)), 0, e96, e96Words, format);
  }
  row(
      "find three parts rkm by value", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "10k");
        Choose(page, "resistors", "3");
        Choose(page, "units", "rkm");
        Choose(page, "sort", "value");
        SetSeries(page, "E192");
        SetLimit(page, 30);
      },
      {"find", "--series", "E192", "--resistors", "3", "--units", "rkm", "--sort", "value",
       "--limit", "30", "--", "10k"},
      "tsv");
  row(
      "find worst case of 1 percent parts by worst", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "4k7");
        SetText(page, "tolerance", "2");
        SetText(page, "partTolerance", "1");
        Check(page, "worstCase");
        Choose(page, "sort", "worst");
        Choose(page, "resistors", "3");
      },
      {"find", "--part-tolerance", "1", "--worst-case", "--sort", "worst", "--resistors", "3", "--",
       "4k7", "2"},
      "json");
  row(
      "find every network by value", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "1k");
        SetText(page, "tolerance", "1");
        Check(page, "all");
        Choose(page, "resistors", "3");
        Choose(page, "sort", "value");
        SetLimit(page, 0);
      },
      {"find", "--all", "--resistors", "3", "--sort", "value", "--limit", "0", "--", "1k", "1"},
      "tsv");
  row(
      "find series connections range exclusions", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "6k8");
        Choose(page, "connections", "series");
        SetText(page, "range", "100..10k");
        SetText(page, "exclude", "1k, 2k2 680");
      },
      {"find", "--connections", "series", "--range", "100..10k", "--exclude", "1k", "--exclude",
       "2k2", "--exclude", "680", "--", "6k8"},
      "csv");
  // More networks than the table shows: the save runs the search again into the file.
  row(
      "find whole window beyond the table", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "4k7");
        SetText(page, "tolerance", "90");
        Choose(page, "resistors", "3");
        SetLimit(page, 0);
      },
      {"find", "--resistors", "3", "--limit", "0", "--", "4k7", "90"}, "tsv");
  row(
      "find union typed in lower case", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "4k7");
        SetText(page, "tolerance", "0.05");
        SetSeries(page, "e96+e24");
        SetLimit(page, 0);
      },
      {"find", "--series", "e96+e24", "--limit", "0", "--", "4k7", "0.05"}, "tsv");
  const QString bom = BomFile();
  row(
      "find BOM column with a series by new", 0,
      [bom](TQueryPage& page) {
        SetText(page, "target", "3k01");
        SetText(page, "stock", bom);
        SetText(page, "column", "Nominal");
        SetSeries(page, "E96");
        Field<QSpinBox>(page, "maxNew").setValue(1);
        Choose(page, "sort", "new");
        Choose(page, "resistors", "2");
      },
      {"find", "--stock", bom, "--column", "Nominal", "--series", "E96", "--max-new", "1", "--sort",
       "new", "--resistors", "2", "--", "3k01"},
      "json");
  row(
      "find BOM column with a series any number new", 0,
      [bom](TQueryPage& page) {
        SetText(page, "target", "3k01");
        SetText(page, "tolerance", "0.5");
        SetText(page, "stock", bom);
        SetText(page, "column", "Nominal");
        SetSeries(page, "E96+E24");
        SetLimit(page, 0);
      },
      {"find", "--stock", bom, "--column", "Nominal", "--series", "E96+E24", "--limit", "0", "--",
       "3k01", "0.5"},
      "tsv");
  row(
      "divider BOM column with a union by new", 1,
      [bom](TQueryPage& page) {
        SetText(page, "vin", "12");
        SetText(page, "vout", "3.3");
        SetText(page, "stock", bom);
        SetText(page, "column", "Nominal");
        SetSeries(page, "E96+E24");
        Field<QSpinBox>(page, "maxNew").setValue(0);
        Choose(page, "sort", "new");
        SetLimit(page, 10);
      },
      {"divider", "--vin", "12", "--vout", "3.3", "--stock", bom, "--column", "Nominal", "--series",
       "E96+E24", "--max-new", "0", "--sort", "new", "--limit", "10"},
      "csv");
  row(
      "divider vref vout union", 1,
      [](TQueryPage& page) {
        Choose(page, "wanted", "Vref and Vout: a regulator's feedback");
        SetText(page, "vref", "0.8");
        SetText(page, "vout", "3.3");
        SetSeries(page, "E96+E24");
        SetText(page, "impedance", "1k..100k");
      },
      {"divider", "--vref", "0.8", "--vout", "3.3", "--series", "E96+E24", "--impedance",
       "1k..100k"},
      "tsv");
  row(
      "divider feedback worst case with the reference's tolerance and a part's power", 1,
      [](TQueryPage& page) {
        Choose(page, "wanted", "Vref and Vout: a regulator's feedback");
        SetText(page, "vref", "0.8");
        SetText(page, "vout", "3.3");
        SetText(page, "vrefTolerance", "1");
        SetText(page, "tolerance", "3");
        Check(page, "worstCase");
        SetText(page, "maxPower", "1mW");
        SetText(page, "partTolerance", "0.1");
        SetSeries(page, "E96");
        SetLimit(page, 5);
      },
      {"divider", "--vref", "0.8", "--vout", "3.3", "--vref-tolerance", "1", "--worst-case",
       "--max-power", "1mW", "--part-tolerance", "0.1", "--series", "E96", "--limit", "5", "--",
       "3"},
      "json");
  row(
      "divider vin vout", 1,
      [](TQueryPage& page) {
        Choose(page, "wanted", "Vin and Vout: a divider");
        SetText(page, "vin", "12");
        SetText(page, "vout", "3.3");
        SetText(page, "tolerance", "1");
        SetText(page, "impedance", "10k..100k");
      },
      {"divider", "--vin", "12", "--vout", "3.3", "--impedance", "10k..100k", "--", "1"}, "tsv");
  row(
      "divider vref vout legs", 1,
      [](TQueryPage& page) {
        Choose(page, "wanted", "Vref and Vout: a regulator's feedback");
        SetText(page, "vref", "0.8");
        SetText(page, "vout", "3.3");
        SetSeries(page, "E96");
        Choose(page, "legs", "2");
        SetLimit(page, 5);
      },
      {"divider", "--vref", "0.8", "--vout", "3.3", "--series", "E96", "--legs", "2", "--limit",
       "5"},
      "json");
  row(
      "divider ratio without impedance bounds", 1,
      [](TQueryPage& page) {
        Choose(page, "wanted", "the ratio r2 / (r1 + r2)");
        SetText(page, "ratio", "0.1");
        SetText(page, "impedance", "any");
        SetLimit(page, 5);
      },
      {"divider", "--ratio", "0.1", "--impedance", "any", "--limit", "5"}, "tsv");
  row(
      "divider ratio by impedance plain", 1,
      [](TQueryPage& page) {
        Choose(page, "wanted", "the ratio r2 / (r1 + r2)");
        SetText(page, "ratio", "0.25");
        Choose(page, "sort", "impedance");
        Choose(page, "units", "plain");
      },
      {"divider", "--ratio", "0.25", "--sort", "impedance", "--units", "plain"}, "csv");
}

void TNetworksWindowTest::SavedListingIsTheCommandsOutput() {
  QFETCH(int, tab);
  QFETCH(TFill, fill);
  QFETCH(QStringList, arguments);
  QFETCH(QString, format);
  Window().Tabs().setCurrentIndex(tab);
  TQueryPage& page = Window().CurrentPage();
  fill(page);
  QVERIFY(SearchAndWait(page));
  QVERIFY2(page.Results().model()->rowCount() > 0, qPrintable(page.MessageLine().text()));
  // The table is the command's TSV, up to the rows it holds.
  const QByteArray tsv = RunCommand(arguments).Output;
  QVERIFY(QString::fromUtf8(tsv).startsWith(TableText(page.Results())));

  Fixture->Chooser.SavePath = Fixture->Path(QStringLiteral("listing.") + format);
  const std::unique_ptr<QMenu> menu = page.Results().MakeContextMenu();
  QSignalSpy ended(&page, &TQueryPage::JobEnded);
  MenuAction(*menu, QStringLiteral("Save as %1\u2026")
                        .arg(format == "tsv"   ? "&TSV"
                             : format == "csv" ? "CS&V"
                                               : "&JSON"))
      ->trigger();
  QVERIFY(ended.wait(60000));
  QVERIFY2(page.MessageLine().text().startsWith("saved "), qPrintable(page.MessageLine().text()));
  QStringList formatted = arguments;
  formatted.insert(1, QStringLiteral("--format"));
  formatted.insert(2, format);
  const TCommandOutput command = RunCommand(formatted);
  QCOMPARE(command.Status, 0);
  QVERIFY(FileBytes(Fixture->Chooser.SavePath) == command.Output);
}

void TNetworksWindowTest::MessageAtTheField_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<TFill>("fill");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("input");
  const auto row = [](const char* name, int tab, TFill fill, const char* field,
                      QStringList arguments, TQueryInput input) {
    QTest::newRow(name) << tab << fill << QString(field) << arguments << static_cast<int>(input);
  };
  row(
      "target", 0, [](TQueryPage& page) { SetText(page, "target", "4.7Q"); }, "target",
      {"find", "--", "4.7Q"}, TQueryInput::Target);
  row(
      "tolerance", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "4k7");
        SetText(page, "tolerance", "-1");
      },
      "tolerance", {"find", "--", "4k7", "-1"}, TQueryInput::Tolerance);
  row(
      "range", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "4k7");
        SetText(page, "range", "10k..1k");
      },
      "range", {"find", "--range", "10k..1k", "--", "4k7"}, TQueryInput::Range);
  row(
      "exclude", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "4k7");
        SetText(page, "exclude", "1k 3k3x");
      },
      "exclude", {"find", "--exclude", "1k", "--exclude", "3k3x", "--", "4k7"},
      TQueryInput::Excluded);
  row(
      "worst case without a tolerance", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "4k7");
        Check(page, "worstCase");
      },
      "tolerance", {"find", "--worst-case", "--", "4k7"}, TQueryInput::Tolerance);
  row(
      "part tolerance not a number", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "4k7");
        SetText(page, "partTolerance", "1x");
      },
      "partTolerance", {"find", "--part-tolerance", "1x", "--", "4k7"}, TQueryInput::PartTolerance);
  row(
      "part tolerance of 100 percent", 1,
      [](TQueryPage& page) {
        SetText(page, "vin", "12");
        SetText(page, "vout", "5");
        SetText(page, "partTolerance", "100");
      },
      "partTolerance", {"divider", "--vin", "12", "--vout", "5", "--part-tolerance", "100"},
      TQueryInput::PartTolerance);
  row(
      "series not a series", 0,
      [](TQueryPage& page) {
        SetText(page, "target", "4k7");
        SetSeries(page, " E96+E25 ");
      },
      "series", {"find", "--series", "E96+E25", "--", "4k7"}, TQueryInput::Series);
  row(
      "series named twice", 1,
      [](TQueryPage& page) {
        SetText(page, "vin", "12");
        SetText(page, "vout", "5");
        SetSeries(page, "E24+e24");
      },
      "series", {"divider", "--vin", "12", "--vout", "5", "--series", "E24+e24"},
      TQueryInput::Series);
  row(
      "reference's tolerance", 1,
      [](TQueryPage& page) {
        Choose(page, "wanted", "Vref and Vout: a regulator's feedback");
        SetText(page, "vref", "0.8");
        SetText(page, "vout", "3.3");
        SetText(page, "vrefTolerance", "x");
      },
      "vrefTolerance", {"divider", "--vref", "0.8", "--vout", "3.3", "--vref-tolerance", "x"},
      TQueryInput::ReferenceTolerance);
  row(
      "a part's power", 1,
      [](TQueryPage& page) {
        SetText(page, "vin", "12");
        SetText(page, "vout", "3.3");
        SetText(page, "maxPower", "1Q");
      },
      "maxPower", {"divider", "--vin", "12", "--vout", "3.3", "--max-power", "1Q"},
      TQueryInput::MaxPower);
  row(
      "divider worst case without a tolerance", 1,
      [](TQueryPage& page) {
        SetText(page, "vin", "12");
        SetText(page, "vout", "3.3");
        Check(page, "worstCase");
      },
      "tolerance", {"divider", "--vin", "12", "--vout", "3.3", "--worst-case"},
      TQueryInput::Tolerance);
  row(
      "vout above vin", 1,
      [](TQueryPage& page) {
        SetText(page, "vin", "3.3");
        SetText(page, "vout", "5");
      },
      "vout", {"divider", "--vin", "3.3", "--vout", "5"}, TQueryInput::OutputVoltage);
  row(
      "impedance", 1,
      [](TQueryPage& page) {
        SetText(page, "vin", "12");
        SetText(page, "vout", "5");
        SetText(page, "impedance", "10k");
      },
      "impedance", {"divider", "--vin", "12", "--vout", "5", "--impedance", "10k"},
      TQueryInput::Impedance);
}

void TNetworksWindowTest::MessageAtTheField() {
  QFETCH(int, tab);
  QFETCH(TFill, fill);
  QFETCH(QString, field);
  QFETCH(QStringList, arguments);
  QFETCH(int, input);
  Window().Tabs().setCurrentIndex(tab);
  TQueryPage& page = Window().CurrentPage();
  // Results of an earlier search stay as they are.
  if (tab == 0) {
    SetText(page, "target", "100");
  } else {
    SetText(page, "vin", "12");
    SetText(page, "vout", "3");
  }
  QVERIFY(SearchAndWait(page));
  const QString before = TableText(page.Results());
  QVERIFY(page.Results().model()->rowCount() > 0);

  fill(page);
  QVERIFY(SearchAndWait(page));
  const QString message = page.FieldMessage(static_cast<TQueryInput>(input));
  QCOMPARE(message, CommandMessage(arguments));
  const QWidget& marked = *page.findChild<QWidget*>(field);
  QCOMPARE(marked.accessibleDescription(), message);
  QVERIFY(marked.palette().color(QPalette::Base) != QColor(WindowColour));
  const QLabel& shown = *page.findChild<QLabel*>(field + QStringLiteral("Message"));
  QVERIFY(shown.isVisible());
  QCOMPARE(page.MessageLine().text(),
           QStringLiteral("see the message at %1").arg(marked.accessibleName()));
  QCOMPARE(TableText(page.Results()), before);

  // The next search clears the mark.
  if (tab == 0) {
    page.findChild<QLineEdit*>("target")->setText("100");
    page.findChild<QLineEdit*>("tolerance")->clear();
    page.findChild<QLineEdit*>("range")->clear();
    page.findChild<QLineEdit*>("exclude")->clear();
  } else {
    Choose(page, "wanted", "Vin and Vout: a divider");
    SetText(page, "vin", "12");
    SetText(page, "vout", "3");
    page.findChild<QLineEdit*>("impedance")->clear();
    page.findChild<QLineEdit*>("maxPower")->clear();
    page.findChild<QLineEdit*>("vrefTolerance")->clear();
  }
  page.findChild<QLineEdit*>("partTolerance")->clear();
  SetSeries(page, "E24");
  page.findChild<QCheckBox*>("worstCase")->setChecked(false);
  QVERIFY(SearchAndWait(page));
  QVERIFY(page.FieldMessage(static_cast<TQueryInput>(input)).isEmpty());
  QVERIFY(!shown.isVisible());
}

void TNetworksWindowTest::MessagesInTheLine() {
  TNetworksPage& page = Window().Networks();
  SetText(page, "target", "4k7");
  QVERIFY(SearchAndWait(page));
  const QString before = TableText(page.Results());
  // No part left: no field is wrong, the line says why and the results stay.
  SetText(page, "range", "1.3..1.35");
  SetSeries(page, "E12");
  QVERIFY(SearchAndWait(page));
  QCOMPARE(page.MessageLine().text(),
           CommandMessage({"find", "--series", "E12", "--range", "1.3..1.35", "--", "4k7"}));
  QCOMPARE(TableText(page.Results()), before);
  // A stock file's line.
  QFile stock(Fixture->Path("drawer.txt"));
  QVERIFY(stock.open(QIODevice::WriteOnly));
  stock.write("4k7 2\n10k x\n");
  stock.close();
  page.UseStockFile(stock.fileName());
  Field<QLineEdit>(page, "range").clear();
  QVERIFY(SearchAndWait(page));
  QCOMPARE(page.MessageLine().text(),
           CommandMessage({"find", "--stock", stock.fileName(), "--", "4k7"}));
  // A warning comes with the results.
  Field<QLineEdit>(page, "stock").clear();
  SetSeries(page, "E12");
  SetText(page, "exclude", "4k8");
  QVERIFY(SearchAndWait(page));
  QCOMPARE(page.MessageLine().text(),
           QStringLiteral("20 networks\n") +
               CommandMessage({"find", "--series", "E12", "--exclude", "4k8", "--", "4k7"}));
  // --sort new without a stock file beside the series.
  Field<QLineEdit>(page, "exclude").clear();
  Choose(page, "sort", "new");
  QVERIFY(SearchAndWait(page));
  QCOMPARE(page.MessageLine().text(),
           CommandMessage({"find", "--series", "E12", "--sort", "new", "--", "4k7"}));
  // A BOM without the column named, then with it: its rows, the new column and its warning.
  SetText(page, "stock", BomFile());
  SetText(page, "column", "Value");
  QVERIFY(SearchAndWait(page));
  QCOMPARE(page.MessageLine().text(),
           CommandMessage({"find", "--stock", BomFile(), "--column", "Value", "--series", "E12",
                           "--sort", "new", "--", "4k7"}));
  SetText(page, "column", "Nominal");
  QVERIFY(SearchAndWait(page));
  const QStringList words{"find", "--stock", BomFile(), "--column", "Nominal", "--series",
                          "E12",  "--sort",  "new",     "--",       "4k7"};
  QCOMPARE(page.MessageLine().text(),
           QStringLiteral("%1 networks\n").arg(page.Results().model()->rowCount()) +
               CommandMessage(words));
  QCOMPARE(TableText(page.Results()), QString::fromUtf8(RunCommand(words).Output));
  QVERIFY(TableText(page.Results())
              .startsWith("total\terror_percent\ttopology\tnetwork\tseries\tnew\t"));
  Field<QLineEdit>(page, "stock").clear();
  Choose(page, "sort", "error");
  // A whole window of more networks than the table holds: the first ones and the exact count.
  SetSeries(page, "E24");
  SetText(page, "tolerance", "90");
  Choose(page, "resistors", "3");
  SetLimit(page, 0);
  QVERIFY(SearchAndWait(page));
  const qsizetype found =
      RunCommand({"find", "--resistors", "3", "--limit", "0", "--", "4k7", "90"})
          .Output.count('\n') -
      1;
  QCOMPARE(page.Results().model()->rowCount(), static_cast<int>(MaxShownRows));
  QCOMPARE(
      page.MessageLine().text(),
      QStringLiteral("the first 100000 of %1 networks in the query's order; Save writes them all")
          .arg(found));
  // A poor answer: the rows, then what the parts can make, as the command warns after them.
  SetText(page, "tolerance", "");
  Choose(page, "resistors", "2");
  SetLimit(page, 20);
  SetText(page, "range", "1..10");
  SetText(page, "target", "1k");
  QVERIFY(SearchAndWait(page));
  const QStringList poor{"find", "--range", "1..10", "--", "1k"};
  QCOMPARE(TableText(page.Results()), QString::fromUtf8(RunCommand(poor).Output));
  QCOMPARE(page.MessageLine().text(),
           QStringLiteral("%1 networks\n").arg(page.Results().model()->rowCount()) +
               CommandMessage(poor));
  // A listing the command refuses: its pairs' vout beyond the range of doubles.
  Window().Tabs().setCurrentIndex(1);
  TQueryPage& divider = Window().Divider();
  SetText(divider, "vin", "12");
  SetText(divider, "vout", "3");
  QVERIFY(SearchAndWait(divider));
  const QString pairs = TableText(divider.Results());
  Choose(divider, "wanted", "Vref and Vout: a regulator's feedback");
  SetText(divider, "vref", "1e308");
  SetText(divider, "vout", "1.79e308");
  SetLimit(divider, 3);
  QVERIFY(SearchAndWait(divider));
  QCOMPARE(divider.MessageLine().text(),
           CommandMessage({"divider", "--vref", "1e308", "--vout", "1.79e308", "--limit", "3"}));
  QCOMPARE(TableText(divider.Results()), pairs);
}

void TNetworksWindowTest::CopiesTheRowsShown() {
  TNetworksPage& page = Window().Networks();
  SetText(page, "target", "4k7");
  SetText(page, "tolerance", "0.1");
  SetSeries(page, "E96");
  QVERIFY(SearchAndWait(page));
  TResultsView& view = page.Results();
  const QStringList lines =
      QString::fromUtf8(RunCommand({"find", "--series", "E96", "--", "4k7", "0.1"}).Output)
          .split('\n');
  // By total, descending; rows 2, 4 and 5 of the view.
  view.sortByColumn(1, Qt::DescendingOrder);
  view.selectionModel()->clearSelection();
  for (const int row : {4, 1, 3}) {
    view.selectionModel()->select(view.model()->index(row, 2),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QStringList expected{lines[0]};
  for (const int row : {1, 3, 4})
    expected << lines[1 + static_cast<int>(view.Model().QueryRow(row))];
  view.setFocus();
  QTest::keySequence(&view, QKeySequence::Copy);
  QCOMPARE(QApplication::clipboard()->text(), expected.join('\n') + '\n');

  const QStringList csv =
      QString::fromUtf8(
          RunCommand({"find", "--series", "E96", "--format", "csv", "--", "4k7", "0.1"}).Output)
          .split("\r\n");
  QStringList expectedCsv{csv[0]};
  for (const int row : {1, 3, 4})
    expectedCsv << csv[1 + static_cast<int>(view.Model().QueryRow(row))];
  const std::unique_ptr<QMenu> menu = view.MakeContextMenu();
  MenuAction(*menu, QStringLiteral("Copy as C&SV"))->trigger();
  QCOMPARE(QApplication::clipboard()->text(), expectedCsv.join("\r\n") + "\r\n");
}

void TNetworksWindowTest::StopsAtOnceAndKeepsTheResults() {
  TNetworksPage& page = Window().Networks();
  SetText(page, "target", "4k7");
  QVERIFY(SearchAndWait(page));
  const QString before = TableText(page.Results());
  // A long one: every network of three E192 parts within 2 %.
  SetText(page, "tolerance", "2");
  SetSeries(page, "E192");
  Choose(page, "resistors", "3");
  SetLimit(page, 0);
  QTest::mouseClick(&page.FindButton(), Qt::LeftButton);
  QVERIFY(page.Busy());
  QVERIFY(!page.ProgressBar().isVisible());
  QVERIFY(page.CancelButton().isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(page.ProgressBar().isVisible(), 10000);
  // The search's own progress, in thousandths.
  QTRY_VERIFY_WITH_TIMEOUT(page.ProgressBar().maximum() == 1000 && page.ProgressBar().value() > 0,
                           30000);
  QSignalSpy ended(&page, &TQueryPage::JobEnded);
  QTest::keyClick(&Field<QLineEdit>(page, "target"), Qt::Key_Escape);
  // At once, from the key press itself.
  QCOMPARE(ended.count(), 1);
  QVERIFY(!page.Busy());
  QVERIFY(!page.ProgressBar().isVisible());
  QVERIFY(!page.CancelButton().isEnabled());
  QCOMPARE(page.MessageLine().text(),
           QString("stopped; the results shown are the last ones found"));
  QCOMPARE(TableText(page.Results()), before);
  // The stopped search ends soon after, asked through its hooks.
  QTRY_COMPARE_WITH_TIMEOUT(page.EndingJobs(), std::size_t{0}, 30000);
  // The window goes on answering.
  SetText(page, "tolerance", "");
  SetLimit(page, 20);
  QVERIFY(SearchAndWait(page));
  QCOMPARE(page.Results().model()->rowCount(), 20);
}

void TNetworksWindowTest::NewSearchReplacesARunningOne() {
  TNetworksPage& page = Window().Networks();
  SetText(page, "target", "4k7");
  SetText(page, "tolerance", "2");
  SetSeries(page, "E192");
  Choose(page, "resistors", "3");
  SetLimit(page, 0);
  QTest::mouseClick(&page.FindButton(), Qt::LeftButton);
  QVERIFY(page.Busy());
  SetText(page, "target", "100");
  SetText(page, "tolerance", "");
  Choose(page, "resistors", "2");
  SetSeries(page, "E24");
  SetLimit(page, 20);
  QVERIFY(SearchAndWait(page));
  QCOMPARE(TableText(page.Results()), QString::fromUtf8(RunCommand({"find", "--", "100"}).Output));
  // The replaced search never shows: its end leaves the page as it is.
  QTRY_COMPARE_WITH_TIMEOUT(page.EndingJobs(), std::size_t{0}, 60000);
  QCOMPARE(TableText(page.Results()), QString::fromUtf8(RunCommand({"find", "--", "100"}).Output));
}

void TNetworksWindowTest::CancelledSaveLeavesNoFile() {
  TNetworksPage& page = Window().Networks();
  SetText(page, "target", "4k7");
  SetText(page, "tolerance", "1");
  SetSeries(page, "E192");
  Choose(page, "resistors", "3");
  SetLimit(page, 0);
  QVERIFY(SearchAndWait(page));
  QCOMPARE(page.Results().model()->rowCount(), static_cast<int>(MaxShownRows));
  const QString path = Fixture->Path("stopped.tsv");
  Fixture->Chooser.SavePath = path;
  page.Save(TFormat::Tsv);
  QVERIFY(page.Busy());
  QTest::mouseClick(&page.CancelButton(), Qt::LeftButton);
  QVERIFY(!page.Busy());
  QCOMPARE(page.MessageLine().text(), QString("the save was stopped: no file was written"));
  QTRY_COMPARE_WITH_TIMEOUT(page.EndingJobs(), std::size_t{0}, 60000);
  QVERIFY(!QFile::exists(path));
  QCOMPARE(QDir(Fixture->Folder.path()).entryList({"stopped*"}, QDir::Files), QStringList());
}

void TNetworksWindowTest::DroppedFileIsTheStockFile() {
  QFile stock(Fixture->Path("drawer.txt"));
  QVERIFY(stock.open(QIODevice::WriteOnly));
  stock.write("100 4\n220 2\n4k7\n1k 0\n");
  stock.close();
  TNetworksPage& page = Window().Networks();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(stock.fileName())});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Window(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Window(), &drop);
  QCOMPARE(Field<QLineEdit>(page, "stock").text(), stock.fileName());
  // The file's values alone, as --stock without --series.
  QVERIFY(Field<QComboBox>(page, "series").currentText().isEmpty());
  SetText(page, "target", "320");
  SetText(page, "tolerance", "2");
  Choose(page, "resistors", "3");
  SetLimit(page, 0);
  QVERIFY(SearchAndWait(page));
  QCOMPARE(TableText(page.Results()),
           QString::fromUtf8(RunCommand({"find", "--stock", stock.fileName(), "--resistors", "3",
                                         "--limit", "0", "--", "320", "2"})
                                 .Output));
  // The Browse button asks the chooser.
  Fixture->Chooser.StockPath = Fixture->Path("other.txt");
  QTest::mouseClick(page.findChild<QPushButton*>("browse"), Qt::LeftButton);
  QCOMPARE(Fixture->Chooser.Asked, 1);
  QCOMPARE(Field<QLineEdit>(page, "stock").text(), Fixture->Chooser.StockPath);
}

// The series field offers the series and their usual unions and takes any other; the value
// column needs a stock file, the most new values a stock file and a series, as the command's
// options do, and the window disables them until then.
void TNetworksWindowTest::PartsFieldsFollowEachOther() {
  for (TQueryPage* page : {static_cast<TQueryPage*>(&Window().Networks()),
                           static_cast<TQueryPage*>(&Window().Divider())}) {
    const QComboBox& series = Field<QComboBox>(*page, "series");
    QStringList offered;
    for (int item = 0; item < series.count(); ++item) offered << series.itemText(item);
    QCOMPARE(offered, QStringList({"E3", "E6", "E12", "E24", "E48", "E96", "E192", "E48+E24",
                                   "E96+E24", "E192+E24"}));
    QCOMPARE(series.currentText(), QString("E24"));
    const QLineEdit& column = Field<QLineEdit>(*page, "column");
    const QSpinBox& maxNew = Field<QSpinBox>(*page, "maxNew");
    QCOMPARE(maxNew.text(), QString("any number"));
    const auto enabled = [&] { return QList<bool>{column.isEnabled(), maxNew.isEnabled()}; };
    QCOMPARE(enabled(), QList<bool>({false, false}));
    SetText(*page, "stock", BomFile());
    QCOMPARE(enabled(), QList<bool>({true, true}));
    SetSeries(*page, " ");
    QCOMPARE(enabled(), QList<bool>({true, false}));
    SetText(*page, "stock", "  ");
    QCOMPARE(enabled(), QList<bool>({false, false}));
  }
  // A disabled field is not read: a column left from an earlier stock file is no error.
  TNetworksPage& page = Window().Networks();
  SetSeries(page, "E24");
  SetText(page, "column", "Nominal");
  SetText(page, "target", "4k7");
  QVERIFY(SearchAndWait(page));
  QCOMPARE(TableText(page.Results()), QString::fromUtf8(RunCommand({"find", "--", "4k7"}).Output));
}

void TNetworksWindowTest::AccessKeysNamesAndTabOrder() {
  const QTabBar& tabs = *Window().Tabs().tabBar();
  for (TQueryPage* page : {static_cast<TQueryPage*>(&Window().Networks()),
                           static_cast<TQueryPage*>(&Window().Divider())}) {
    Window().Tabs().setCurrentWidget(page);
    QList<QChar> keys;
    for (int tab = 0; tab < tabs.count(); ++tab) keys << AccessKeys(tabs.tabText(tab));
    for (const QLabel* label : page->findChildren<QLabel*>()) {
      if (label->buddy()) keys << AccessKeys(label->text());
    }
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
      keys << AccessKeys(button->text());
    }
    const QSet<QChar> unique(keys.begin(), keys.end());
    QCOMPARE(unique.size(), keys.size());

    // Every control has a name, and Tab reaches it.
    QSet<QWidget*> reached;
    page->setFocus();
    QWidget* first = QApplication::focusWidget();
    QVERIFY(first);
    for (int i = 0; i < 100; ++i) {
      QWidget* focused = QApplication::focusWidget();
      reached << focused;
      QTest::keyClick(focused, Qt::Key_Tab);
      if (QApplication::focusWidget() == first) break;
    }
    for (QWidget* control : page->findChildren<QWidget*>()) {
      const bool reachable =
          control->isEnabled() && control->isVisible() && control->focusPolicy() & Qt::TabFocus &&
          (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
           qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
           qobject_cast<QTableView*>(control));
      // A spin box's own line edit is the spin box's.
      if (!reachable || qobject_cast<QAbstractSpinBox*>(control->parentWidget())) continue;
      // The name a screen reader is given: the accessible name, else a button's text.
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
      QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
               qPrintable(control->objectName()));
      QVERIFY2(reached.contains(control) || reached.contains(control->focusProxy()),
               qPrintable(QStringLiteral("Tab does not reach ") + control->objectName()));
    }
  }
}

void TNetworksWindowTest::TableForAScreenReader() {
  TNetworksPage& page = Window().Networks();
  SetText(page, "target", "4k7");
  QVERIFY(SearchAndWait(page));
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&page.Results());
  QVERIFY(table);
  QCOMPARE(table->role(), QAccessible::Table);
  QCOMPARE(table->text(QAccessible::Name), QString("Results"));
  QAccessibleTableInterface* cells = table->tableInterface();
  QVERIFY(cells);
  QCOMPARE(cells->rowCount(), 20);
  QCOMPARE(cells->columnCount(), 13);
  QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), QString("4.7k"));
  QCOMPARE(cells->cellAt(1, 1)->text(QAccessible::Name), QString("4700"));
  QCOMPARE(cells->cellAt(1, 5)->text(QAccessible::Name),
           page.Results().model()->index(1, 5).data().toString());
  QCOMPARE(cells->columnDescription(2), QString("error_percent"));
}

void TNetworksWindowTest::SchematicsInTheTable() {
  TNetworksPage& page = Window().Networks();
  SetText(page, "target", "4k7");
  QVERIFY(SearchAndWait(page));
  TResultsView& view = page.Results();
  // Row 0 is 4.7k alone: a resistor, its box 6 x 2 steps a step in from its lead.
  QCOMPARE(view.model()->index(0, 4).data().toString(), QString("4.7k"));
  const QRect cell = view.visualRect(view.model()->index(0, 0));
  const int step = SchematicStep(view.fontMetrics().lineSpacing());
  const QSize size = SchematicSize(TSchematic(TTopology::Single), step);
  const QPoint glyph(cell.left() + step, cell.top() + (cell.height() - size.height()) / 2);
  const QPoint boxTop = glyph + QPoint(4 * step, 0);
  const QPoint boxInside = glyph + QPoint(4 * step, step);
  const QPoint lead = glyph + QPoint(0, step);
  const auto probe = [&](QRgb ink, QRgb paper) {
    const QImage image = view.viewport()->grab().toImage();
    QCOMPARE(image.pixel(boxTop), ink);
    QCOMPARE(image.pixel(lead), ink);
    QCOMPARE(image.pixel(boxInside), paper);
  };
  view.clearSelection();
  view.setCurrentIndex(QModelIndex());
  probe(WindowTextColour, WindowColour);
  // Selected: the highlight's colours.
  view.selectRow(0);
  probe(HighlightTextColour, HighlightColour);
}

void TNetworksWindowTest::ClassicLook() {
  QCOMPARE(Window().palette().color(QPalette::Window), QColor(ButtonFaceColour));
  QCOMPARE(Window().palette().color(QPalette::Base), QColor(WindowColour));
  QCOMPARE(QApplication::font().family(), TahomaFamily());
  // A style sheet set on the application later, as a platform theme sets its own, is dropped.
  qApp->setStyleSheet(QStringLiteral("QWidget { background: black; color: white; }"));
  QTRY_VERIFY(qApp->styleSheet().isEmpty());
  // Sizes follow the font: the rows hold the tallest schematic at the font's step.
  const TResultsView& results = Window().Networks().Results();
  const int step = SchematicStep(results.fontMetrics().lineSpacing());
  QCOMPARE(results.verticalHeader()->defaultSectionSize(),
           std::max(12 * step + 1, results.fontMetrics().lineSpacing() + 2 * step));
}

void TNetworksWindowTest::RemembersQueriesAndSize() {
  TNetworksPage& page = Window().Networks();
  SetText(page, "target", "3k3");
  SetText(page, "tolerance", "0.5");
  SetSeries(page, "E48");
  Choose(page, "connections", "parallel");
  SetLimit(page, 0);
  QVERIFY(SearchAndWait(page));
  Window().Tabs().setCurrentIndex(1);
  TQueryPage& divider = Window().Divider();
  Choose(divider, "wanted", "Vref and Vout: a regulator's feedback");
  SetText(divider, "vref", "1.25");
  SetText(divider, "vout", "5");
  const QSize size = Window().size() + QSize(40, 30);
  Window().resize(size);
  Window().close();
  Fixture->Reopen();
  QCOMPARE(Window().Tabs().currentIndex(), 1);
  QCOMPARE(Window().size(), size);
  TQueryPage& networks = Window().Networks();
  QCOMPARE(Field<QLineEdit>(networks, "target").text(), QString("3k3"));
  QCOMPARE(Field<QLineEdit>(networks, "tolerance").text(), QString("0.5"));
  QCOMPARE(Field<QComboBox>(networks, "series").currentText(), QString("E48"));
  QCOMPARE(Field<QComboBox>(networks, "connections").currentText(), QString("parallel"));
  QCOMPARE(Field<QSpinBox>(networks, "limit").value(), 0);
  QCOMPARE(Field<QComboBox>(Window().Divider(), "wanted").currentIndex(), 2);
  QCOMPARE(Field<QLineEdit>(Window().Divider(), "vref").text(), QString("1.25"));
  QVERIFY(Field<QLineEdit>(Window().Divider(), "vref").isEnabled());
  QVERIFY(!Field<QLineEdit>(Window().Divider(), "vin").isEnabled());
}

// Sized by its font, the window would be larger than the offscreen platform's screen (800 x 600):
// it opens within it.
void TNetworksWindowTest::FirstStartFitsTheScreen() {
  const QSize available = Window().screen()->availableGeometry().size();
  QVERIFY(Window().sizeHint().width() > available.width());
  QVERIFY(Window().size().width() <= available.width());
  QVERIFY(Window().size().height() <= available.height());
  QVERIFY(Window().size().width() > available.width() / 2);
}

KELVARO_NETWORKS_TEST_MAIN(TNetworksWindowTest)
#include "networks_window_test.moc"
