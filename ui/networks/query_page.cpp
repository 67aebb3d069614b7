#include "query_page.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>
#include <QShortcut>
#include <QVBoxLayout>
#include <array>
#include <limits>
#include <new>

#include "choice_combo.h"
#include "file_output.h"
#include "listing/option_choices.h"
#include "listing/option_defaults.h"
#include "search/e_series.h"

namespace kelvaro {
namespace {

// A marked field's background and its message's colour: a light and a dark red, readable on the
// classic palette's white and grey.
constexpr QRgb MarkedFieldColour = 0xFFFFD8D8;
constexpr QRgb FieldMessageColour = 0xFFA00000;

// The unions the series field offers beside the seven series: a family's values with E24's, as
// engineers buy E24 values in 1 % too. Any other union can be typed.
const std::array<TSeriesUnion, 3> OfferedUnions = {
    TSeriesUnion({TSeries::E48, TSeries::E24}),
    TSeriesUnion({TSeries::E96, TSeries::E24}),
    TSeriesUnion({TSeries::E192, TSeries::E24}),
};

// The most new values field's lowest value, which stands for any number of them.
constexpr int NoMaxNew = -1;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// What a job tells the page when it ends.
struct TQueryPage::TOutcome {
  std::shared_ptr<const TListedRows> Rows;  // a search's
  std::vector<std::string> Warnings;
  std::optional<TQueryInput> Input;  // the field a message belongs to
  std::string Message;               // what failed, or what was done
};

TQueryPage::TQueryPage(QString settingsGroup, QSettings& settings, TFileChooser& chooser,
                       QWidget* parent)
    : QWidget(parent),
      SettingsGroup(std::move(settingsGroup)),
      Settings(settings),
      Chooser(chooser) {
  auto* page = new QVBoxLayout(this);
  auto* forms = new QHBoxLayout;
  page->addLayout(forms);
  QueryForm = new QFormLayout;
  PartsForm = new QFormLayout;
  forms->addLayout(QueryForm, 1);
  forms->addLayout(PartsForm, 1);

  SeriesField = new QComboBox;
  SeriesField->setEditable(true);
  SeriesField->setInsertPolicy(QComboBox::NoInsert);
  for (const TSeries series : AllSeries) SeriesField->addItem(Latin1Text(SeriesName(series)));
  for (const TSeriesUnion& series : OfferedUnions)
    SeriesField->addItem(QString::fromStdString(series.Name()));
  SeriesField->setCurrentIndex(SeriesField->findText(Latin1Text(SeriesName(DefaultSeries))));
  SeriesField->lineEdit()->setPlaceholderText(tr("none: the stock file's values alone, else %1")
                                                  .arg(Latin1Text(SeriesName(DefaultSeries))));
  AddField(*PartsForm, tr("Series of &parts"), QStringLiteral("series"), SeriesField,
           TQueryInput::Series);
  // A screen reader meets the text the user types, not the combo around it.
  SeriesField->lineEdit()->setAccessibleName(SeriesField->accessibleName());
  Stock = new QLineEdit;
  Browse = new QPushButton(tr("&Browse\u2026"));
  Browse->setObjectName(QStringLiteral("browse"));
  Browse->setAccessibleName(tr("Browse for a stock file"));
  auto* stockRow = new QWidget;
  auto* stockLayout = new QHBoxLayout(stockRow);
  stockLayout->setContentsMargins(0, 0, 0, 0);
  stockLayout->addWidget(Stock, 1);
  stockLayout->addWidget(Browse);
  AddField(*PartsForm, tr("Stoc&k file"), QStringLiteral("stock"), Stock, std::nullopt, stockRow);
  Column = new QLineEdit;
  Column->setPlaceholderText(tr("a CSV file's; none: Value, Resistance or Comment"));
  AddField(*PartsForm, tr("Value &column"), QStringLiteral("column"), Column, std::nullopt);
  MaxNew = new QSpinBox;
  MaxNew->setRange(NoMaxNew, std::numeric_limits<int>::max());
  MaxNew->setValue(NoMaxNew);
  MaxNew->setSpecialValueText(tr("any number"));
  AddField(*PartsForm, tr("New values, at &most"), QStringLiteral("maxNew"), MaxNew, std::nullopt);
  Range = new QLineEdit;
  Range->setPlaceholderText(Latin1Text(DefaultRangeText));
  AddField(*PartsForm, tr("&Range"), QStringLiteral("range"), Range, TQueryInput::Range);
  Excluded = new QLineEdit;
  Excluded->setPlaceholderText(tr("none"));
  AddField(*PartsForm, tr("&Exclude"), QStringLiteral("exclude"), Excluded, TQueryInput::Excluded);
  PartTolerance = new QLineEdit;
  PartTolerance->setPlaceholderText(tr("percent; none: the series'"));
  AddField(*PartsForm, tr("Eac&h part's tolerance"), QStringLiteral("partTolerance"), PartTolerance,
           TQueryInput::PartTolerance);
  Sort = new QComboBox;
  AddField(*PartsForm, tr("Sort b&y"), QStringLiteral("sort"), Sort, std::nullopt);
  LimitField = new QSpinBox;
  LimitField->setRange(0, std::numeric_limits<int>::max());
  LimitField->setValue(static_cast<int>(DefaultLimit));
  LimitField->setSpecialValueText(tr("every one in the window"));
  AddField(*PartsForm, tr("&Limit"), QStringLiteral("limit"), LimitField, TQueryInput::Limit);
  UnitsField = ChoiceCombo(UnitsNames, DefaultUnits);
  AddField(*PartsForm, tr("&Units"), QStringLiteral("units"), UnitsField, std::nullopt);

  auto* buttons = new QHBoxLayout;
  page->addLayout(buttons);
  // Enter and Esc are the keys of Find and Cancel, anywhere on the page: the letters go to the
  // fields, which the Divider page has more of than the alphabet would leave them.
  Find = new QPushButton(tr("Find"));
  Find->setObjectName(QStringLiteral("find"));
  Find->setToolTip(tr("Enter"));
  Stop = new QPushButton(tr("Cancel"));
  Stop->setToolTip(tr("Esc"));
  Stop->setObjectName(QStringLiteral("cancel"));
  Stop->setEnabled(false);
  Progress = new QProgressBar;
  Progress->setObjectName(QStringLiteral("progress"));
  Progress->setAccessibleName(tr("Progress"));
  Progress->setRange(0, 1000);
  Progress->setVisible(false);
  buttons->addWidget(Find);
  buttons->addWidget(Stop);
  buttons->addWidget(Progress, 1);
  buttons->addStretch();

  Messages = new QLabel;
  Messages->setObjectName(QStringLiteral("messages"));
  Messages->setAccessibleName(tr("Messages"));
  Messages->setWordWrap(true);
  Messages->setTextFormat(Qt::PlainText);
  Messages->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  page->addWidget(Messages);

  ResultsTable = new TResultsView;
  auto* resultsLabel = new QLabel(tr("Re&sults"));
  resultsLabel->setBuddy(ResultsTable);
  page->addWidget(resultsLabel);
  page->addWidget(ResultsTable, 1);

  connect(Find, &QPushButton::clicked, this, &TQueryPage::Search);
  connect(Stop, &QPushButton::clicked, this, &TQueryPage::Cancel);
  connect(Browse, &QPushButton::clicked, this, &TQueryPage::ChooseStockFile);
  connect(SeriesField, &QComboBox::editTextChanged, this, &TQueryPage::FollowParts);
  connect(Stock, &QLineEdit::textChanged, this, &TQueryPage::FollowParts);
  connect(ResultsTable, &TResultsView::SaveRequested, this, &TQueryPage::Save);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &TQueryPage::Cancel);

  ProgressShow.setSingleShot(true);
  ProgressShow.setInterval(ProgressDelay);
  connect(&ProgressShow, &QTimer::timeout, this, &TQueryPage::ShowProgress);
  ProgressUpdate.setInterval(ProgressInterval);
  connect(&ProgressUpdate, &QTimer::timeout, this, &TQueryPage::ShowProgress);
  FollowParts();
}

TQueryPage::~TQueryPage() = default;

void TQueryPage::AddQueryField(const QString& label, const QString& name, QWidget* field,
                               std::optional<TQueryInput> input) {
  // The page's first field takes the focus given to the page.
  if (QueryFields.isEmpty()) setFocusProxy(field);
  QueryFields << field;
  AddField(*QueryForm, label, name, field, input);
}

void TQueryPage::OrderTabs() {
  const QList<QWidget*> order =
      QueryFields + QList<QWidget*>{SeriesField, Stock,    Browse,        Column,      MaxNew,
                                    Range,       Excluded, PartTolerance, Sort,        LimitField,
                                    UnitsField,  Find,     Stop,          ResultsTable};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TQueryPage::AddField(QFormLayout& form, const QString& label, const QString& name,
                          QWidget* field, std::optional<TQueryInput> input, QWidget* row) {
  field->setObjectName(name);
  auto* caption = new QLabel(label);
  caption->setBuddy(field);
  field->setAccessibleName(caption->text().remove(QRegularExpression(QStringLiteral("&(?!&)"))));
  form.addRow(caption, row ? row : field);
  if (!input) return;
  auto* message = new QLabel;
  message->setObjectName(name + QStringLiteral("Message"));
  message->setWordWrap(true);
  message->setTextFormat(Qt::PlainText);
  QPalette palette = message->palette();
  palette.setColor(QPalette::WindowText, QColor(FieldMessageColour));
  message->setPalette(palette);
  form.addRow(QString(), message);
  form.setRowVisible(message, false);
  Marks.insert(*input, {field, message, &form});
}

TPartOptions TQueryPage::PartOptions() const {
  TPartOptions options;
  const std::string series = SeriesField->currentText().trimmed().toStdString();
  if (!series.empty()) {
    options.Series =
        ReadInput(TQueryInput::Series, [&series] { return SeriesUnionFromName(series); });
  }
  options.StockFile = Optional(*Stock);
  if (Column->isEnabled()) options.Column = Optional(*Column);
  if (MaxNew->isEnabled() && MaxNew->value() != NoMaxNew)
    options.MaxNew = static_cast<std::uint32_t>(MaxNew->value());
  options.Range = Optional(*Range);
  for (const QString& value :
       Excluded->text().split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
    options.Excluded.push_back(value.toStdString());
  }
  options.PartToleranceText = Optional(*PartTolerance);
  return options;
}

TResistanceUnits TQueryPage::Units() const { return ChoiceOf(UnitsNames, *UnitsField); }

std::optional<std::string> TQueryPage::Optional(const QLineEdit& field) {
  const std::string text = Text(field);
  if (text.empty()) return std::nullopt;
  return text;
}

std::string TQueryPage::Text(const QLineEdit& field) {
  return field.text().trimmed().toStdString();
}

void TQueryPage::Search() {
  SaveQuery(Settings);
  ClearMarks();
  TListingWork work;
  try {
    work = ReadQuery();
  } catch (const EInputError& error) {
    // Ends as a search whose field does not read on its job: it replaces a running one, and
    // the results stay.
    Ending.Retire(std::move(Running));
    EndJob();
    Mark(error.Input(), FromUtf8(error.Message()));
    return;
  }
  Start(
      [work = std::move(work)](TSearchControl& control, TOutcome& outcome) {
        outcome.Rows = work(control, outcome.Warnings);
      },
      tr("searching\u2026"), tr("stopped; the results shown are the last ones found"));
}

void TQueryPage::Save(TFormat format) {
  const std::shared_ptr<const TListedRows> rows = ResultsTable->Model().Rows();
  if (!rows) return;
  const QString path = Chooser.ListingFileToSave(this, format);
  if (path.isEmpty()) return;
  const QString noun = RowsNoun(rows->FoundCount());
  Start(
      [rows, path, format, noun](TSearchControl& control, TOutcome& outcome) {
        TFileOutput output(path);
        rows->WriteAll(format, output, control);
        output.Commit();
        outcome.Message = "saved " + std::to_string(rows->FoundCount()) + " " + noun.toStdString() +
                          " to " + path.toStdString();
      },
      tr("saving to %1\u2026").arg(path), tr("the save was stopped: no file was written"));
}

void TQueryPage::Start(std::function<void(TSearchControl&, TOutcome&)> work, const QString& doing,
                       const QString& stopped) {
  Ending.Retire(std::move(Running));
  StoppedMessage = stopped;
  const std::uint64_t number = ++RunningNumber;
  auto outcome = std::make_shared<TOutcome>();
  Running = std::make_unique<TSearchJob>(
      [outcome, work = std::move(work)](TSearchControl& control) {
        try {
          work(control, *outcome);
        } catch (const EInputError& error) {
          outcome->Input = error.Input();
          outcome->Message = error.Message();
        } catch (const Exception& error) {
          outcome->Message = error.Message();
        } catch (const std::bad_alloc&) {
          outcome->Message = "out of memory";
        } catch (const std::exception& error) {
          outcome->Message = error.what();
        }
      },
      [this, number, outcome] {
        QMetaObject::invokeMethod(
            this, [this, number, outcome] { Finish(number, *outcome); }, Qt::QueuedConnection);
      });
  ShowMessage(doing);
  Stop->setEnabled(true);
  Progress->setVisible(false);
  ProgressUpdate.stop();
  ProgressShow.start();
}

void TQueryPage::Cancel() {
  if (!Running) return;
  Ending.Retire(std::move(Running));
  EndJob();
  ShowMessage(StoppedMessage);
}

void TQueryPage::Finish(std::uint64_t job, const TOutcome& outcome) {
  Ending.Collect();
  if (job != RunningNumber || !Running) return;
  Ending.Retire(std::move(Running));
  EndJob();
  if (outcome.Input) {
    Mark(*outcome.Input, FromUtf8(outcome.Message));
    return;
  }
  if (!outcome.Rows) {
    ShowMessage(FromUtf8(outcome.Message));
    return;
  }
  ResultsTable->SetRows(outcome.Rows);
  const std::size_t shown = outcome.Rows->RowCount();
  const std::uint64_t found = outcome.Rows->FoundCount();
  QStringList lines;
  if (found == 0) {
    lines << tr("no %1 found").arg(RowsNoun(0));
  } else if (shown == found) {
    lines << QStringLiteral("%1 %2").arg(found).arg(RowsNoun(found));
  } else {
    lines << tr("the first %1 of %2 %3 in the query's order; Save writes them all")
                 .arg(shown)
                 .arg(found)
                 .arg(RowsNoun(found));
  }
  for (const std::string& warning : outcome.Warnings) lines << tr("warning: ") + FromUtf8(warning);
  for (const std::string& warning : outcome.Rows->Warnings())
    lines << tr("warning: ") + FromUtf8(warning);
  ShowMessage(lines.join(QLatin1Char('\n')));
}

void TQueryPage::ShowMessage(const QString& text) {
  Messages->setText(text);
  // A screen reader reads the line anew when it changes.
  QAccessibleEvent changed(Messages, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

void TQueryPage::EndJob() {
  ProgressShow.stop();
  ProgressUpdate.stop();
  Progress->setVisible(false);
  Stop->setEnabled(false);
  emit JobEnded();
}

void TQueryPage::ShowProgress() {
  if (!Running) return;
  const double done = Running->Control().Progress();
  if (done < 0) {
    Progress->setRange(0, 0);
  } else {
    Progress->setRange(0, 1000);
    Progress->setValue(static_cast<int>(done * 1000));
  }
  Progress->setVisible(true);
  if (!ProgressUpdate.isActive()) ProgressUpdate.start();
}

void TQueryPage::ClearMarks() {
  for (const TFieldMark& mark : Marks) {
    mark.Message->clear();
    mark.Form->setRowVisible(mark.Message, false);
    mark.Field->setPalette(QPalette());
    mark.Field->setAccessibleDescription(QString());
  }
}

void TQueryPage::Mark(TQueryInput input, const QString& message) {
  const auto mark = Marks.find(input);
  if (mark == Marks.end()) {
    ShowMessage(message);
    return;
  }
  ShowMessage(tr("see the message at %1").arg(mark->Field->accessibleName()));
  mark->Message->setText(message);
  mark->Form->setRowVisible(mark->Message, true);
  QPalette palette = mark->Field->palette();
  palette.setColor(QPalette::Base, QColor(MarkedFieldColour));
  mark->Field->setPalette(palette);
  mark->Field->setAccessibleDescription(message);
}

QString TQueryPage::FieldMessage(TQueryInput input) const {
  const auto mark = Marks.find(input);
  return mark == Marks.end() ? QString() : mark->Message->text();
}

void TQueryPage::UseStockFile(const QString& path) {
  Stock->setText(path);
  SeriesField->setCurrentText(QString());
}

void TQueryPage::ChooseStockFile() {
  const QString path = Chooser.StockFileToOpen(this);
  if (!path.isEmpty()) UseStockFile(path);
}

void TQueryPage::FollowParts() {
  const bool stock = !Stock->text().trimmed().isEmpty();
  const bool series = !SeriesField->currentText().trimmed().isEmpty();
  Column->setEnabled(stock);
  MaxNew->setEnabled(stock && series);
}

void TQueryPage::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !ResultsTable->hasFocus()) {
    Search();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TQueryPage::SaveQuery(QSettings& settings) const {
  settings.beginGroup(SettingsGroup);
  settings.setValue(QStringLiteral("series"), SeriesField->currentText());
  settings.setValue(QStringLiteral("stock"), Stock->text());
  settings.setValue(QStringLiteral("column"), Column->text());
  settings.setValue(QStringLiteral("maxNew"), MaxNew->value());
  settings.setValue(QStringLiteral("range"), Range->text());
  settings.setValue(QStringLiteral("exclude"), Excluded->text());
  settings.setValue(QStringLiteral("partTolerance"), PartTolerance->text());
  settings.setValue(QStringLiteral("sort"), Sort->currentText());
  settings.setValue(QStringLiteral("limit"), LimitField->value());
  settings.setValue(QStringLiteral("units"), UnitsField->currentText());
  SaveOwnQuery(settings);
  settings.endGroup();
}

void TQueryPage::RestoreQuery(QSettings& settings) {
  settings.beginGroup(SettingsGroup);
  const auto choose = [&](QComboBox& combo, const QString& key) {
    const int index = combo.findText(settings.value(key).toString());
    if (index >= 0) combo.setCurrentIndex(index);
  };
  // An offered series is chosen as itself, so that the arrow keys go on from it.
  const QString series =
      settings.value(QStringLiteral("series"), SeriesField->currentText()).toString();
  if (const int offered = SeriesField->findText(series); offered >= 0) {
    SeriesField->setCurrentIndex(offered);
  } else {
    SeriesField->setEditText(series);
  }
  Stock->setText(settings.value(QStringLiteral("stock")).toString());
  Column->setText(settings.value(QStringLiteral("column")).toString());
  MaxNew->setValue(settings.value(QStringLiteral("maxNew"), MaxNew->value()).toInt());
  Range->setText(settings.value(QStringLiteral("range")).toString());
  Excluded->setText(settings.value(QStringLiteral("exclude")).toString());
  PartTolerance->setText(settings.value(QStringLiteral("partTolerance")).toString());
  choose(*Sort, QStringLiteral("sort"));
  LimitField->setValue(settings.value(QStringLiteral("limit"), LimitField->value()).toInt());
  choose(*UnitsField, QStringLiteral("units"));
  RestoreOwnQuery(settings);
  settings.endGroup();
}

}  // namespace kelvaro
