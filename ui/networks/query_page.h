#pragma once

// What the two pages of the window share: the parts fields (a series or a union of series, a stock
// or BOM file with its value column, the most new values beside the stock, the range, the excluded
// values, the parts' tolerance), the listing fields (sort, limit, units), Find and Cancel, the
// progress bar, the message line and the results table; running the search off the window's
// thread, and saving the listing.
//
// The parts fields read as the command's options do: a blank series or stock file is the option
// not given (neither: E24; a stock file alone: its values only; both: the stock's values and the
// series' others as new ones). The value column is read with a stock file and the most new values
// with a stock file and a series; otherwise they are disabled.
//
// Find (or Enter in the query's fields) reads the fields into the page's request and runs it on a
// job of its own (search_job.h), replacing a running one; the fields stay editable and the
// results stay as they were until the new ones come. The progress bar appears once a job has run
// for ProgressDelay, showing the search's progress; Cancel and Esc stop it: the page lets go of
// the job at once, and the search, asked through its hooks, ends soon after (it asks every 4096
// steps of a sweep; see search/search_hooks.h). A text that cannot be used is marked at its field
// with the command line's message; a message that belongs to no field goes to the message line
// above the results, and so do the warnings and the count of what was found. No message opens a
// box.
//
// Save writes the whole listing into a file on a job as well, with progress and Cancel: the rows
// held when they are all the search found, else the search run again; a stopped or failed save
// leaves no file.

#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_chooser.h"
#include "listed_rows.h"
#include "listing/part_options.h"
#include "listing/query_input.h"
#include "notation/resistance_text.h"
#include "results_view.h"
#include "search_job.h"

namespace kelvaro {

// How long a job runs before the progress bar appears, and how often the bar is brought up to
// date.
inline constexpr std::chrono::milliseconds ProgressDelay{300};
inline constexpr std::chrono::milliseconds ProgressInterval{50};

class TQueryPage : public QWidget {
  Q_OBJECT

 public:
  // The page's last query is kept in `settings`, in the group settingsGroup ("networks",
  // "divider"), each time it runs.
  TQueryPage(QString settingsGroup, QSettings& settings, TFileChooser& chooser,
             QWidget* parent = nullptr);
  ~TQueryPage() override;

  // Reads the fields and runs the page's search, replacing a running job.
  void Search();
  // Stops the running job, if any.
  void Cancel();
  // Asks for a file and writes the whole listing into it.
  void Save(TFormat format);
  // Draws the parts from this stock file alone (the series field cleared).
  void UseStockFile(const QString& path);

  bool Busy() const { return static_cast<bool>(Running); }
  // The jobs let go of but still ending.
  std::size_t EndingJobs() const { return Ending.Count(); }

  // Sets the Tab order: the page's own fields in the order added, then the parts and listing
  // fields, Find, Cancel and the results. Called once the page is in its window: an order set
  // before the page is put in its tab is not kept.
  void OrderTabs();

  // The last query, in the settings' group of the page.
  void SaveQuery(QSettings& settings) const;
  void RestoreQuery(QSettings& settings);

  TResultsView& Results() const { return *ResultsTable; }
  QLabel& MessageLine() const { return *Messages; }
  QProgressBar& ProgressBar() const { return *Progress; }
  QPushButton& FindButton() const { return *Find; }
  QPushButton& CancelButton() const { return *Stop; }
  // The message shown at the field of an input; empty when the field is not marked.
  QString FieldMessage(TQueryInput input) const;

 signals:
  // A job has ended (found, failed, stopped, saved), the page idle again.
  void JobEnded();

 protected:
  // What a search does on its job's thread, made from the fields as they were: reads the request
  // into a listing, runs it and holds its rows; the listing's warnings go to `warnings`.
  using TListingWork = std::function<std::shared_ptr<const TListedRows>(
      TSearchControl& control, std::vector<std::string>& warnings)>;

  // Raises EInputError for a field that does not read before any work is done (the series).
  virtual TListingWork ReadQuery() const = 0;
  // "network" / "networks", "pair" / "pairs".
  virtual QString RowsNoun(std::uint64_t count) const = 0;
  virtual void SaveOwnQuery(QSettings& settings) const = 0;
  virtual void RestoreOwnQuery(QSettings& settings) = 0;

  // Adds a field to the page's own form (left), labelled with its access key, named for access
  // and tests, charged with an input's messages when it reads one.
  void AddQueryField(const QString& label, const QString& name, QWidget* field,
                     std::optional<TQueryInput> input = std::nullopt);
  // The sort field, which the page fills with its orders.
  QComboBox& SortField() const { return *Sort; }

  // Raises EInputError for a series field that names no union of series.
  TPartOptions PartOptions() const;
  std::size_t Limit() const { return static_cast<std::size_t>(LimitField->value()); }
  TResistanceUnits Units() const;
  // A field's text, none when it is blank.
  static std::optional<std::string> Optional(const QLineEdit& field);
  static std::string Text(const QLineEdit& field);

  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct TOutcome;
  // `row`, when given, is what the form shows for the field (the field and more).
  void AddField(QFormLayout& form, const QString& label, const QString& name, QWidget* field,
                std::optional<TQueryInput> input, QWidget* row = nullptr);
  // Runs the work on a new job: `doing` is the message line's text while it runs, `stopped` once
  // it is stopped.
  void Start(std::function<void(TSearchControl&, TOutcome&)> work, const QString& doing,
             const QString& stopped);
  void Finish(std::uint64_t job, const TOutcome& outcome);
  // The message line's text, told to a screen reader as well.
  void ShowMessage(const QString& text);
  void ClearMarks();
  void Mark(TQueryInput input, const QString& message);
  void ShowProgress();
  void EndJob();
  void ChooseStockFile();
  void FollowParts();

  QString SettingsGroup;
  QSettings& Settings;
  TFileChooser& Chooser;

  QFormLayout* QueryForm;
  QList<QWidget*> QueryFields;  // in the order added
  QFormLayout* PartsForm;
  QComboBox* SeriesField;  // editable: a series or a union of them, or blank
  QLineEdit* Stock;
  QPushButton* Browse;
  QLineEdit* Column;
  QSpinBox* MaxNew;  // NoMaxNew: any number
  QLineEdit* Range;
  QLineEdit* Excluded;
  QLineEdit* PartTolerance;
  QComboBox* Sort;
  QSpinBox* LimitField;
  QComboBox* UnitsField;
  QPushButton* Find;
  QPushButton* Stop;
  QProgressBar* Progress;
  QLabel* Messages;
  TResultsView* ResultsTable;

  // Each input's field, and the label under it that shows the field's message.
  struct TFieldMark {
    QWidget* Field;
    QLabel* Message;
    QFormLayout* Form;
  };
  QMap<TQueryInput, TFieldMark> Marks;

  std::unique_ptr<TSearchJob> Running;
  QString StoppedMessage;  // of the running job
  std::uint64_t RunningNumber = 0;
  TRetiredJobs Ending;
  QTimer ProgressShow;
  QTimer ProgressUpdate;
};

}  // namespace kelvaro
