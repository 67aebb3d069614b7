#pragma once

// What the main window's tests share: a fresh set of the program's windows per test, the error
// reporter replaced by a recorder, a watch that fails the test on any modal dialog it did not
// announce, and helpers to run the calculate command and read the grid.

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <utility>

#include "application_forms.h"
#include "error_reporter.h"
#include "kelvaro_application.h"

// Records the error boxes' texts instead of showing boxes, while it lives.
class TRecordingErrorReporter final : public kelvaro::TErrorReporter {
 public:
  TRecordingErrorReporter() { kelvaro::SetErrorReporter(this); }
  ~TRecordingErrorReporter() override { kelvaro::SetErrorReporter(nullptr); }
  TRecordingErrorReporter(const TRecordingErrorReporter&) = delete;
  TRecordingErrorReporter& operator=(const TRecordingErrorReporter&) = delete;

  void ShowError(const QString& boxText) override { Texts << boxText; }
  // The texts reported since the last call.
  QStringList Take() { return std::exchange(Texts, {}); }
  bool Empty() const { return Texts.isEmpty(); }

 private:
  QStringList Texts;
};

// Looks for modal dialogs while the test runs (nested event loops included). A dialog announced
// with Expect goes to the test's handler, which must close it; any other is recorded and closed,
// so that a stray box fails the test instead of hanging it.
class TModalDialogWatch final : public QObject {
  Q_OBJECT

 public:
  TModalDialogWatch();

  void Expect(std::function<void(QWidget* dialog)> handler);
  bool Awaiting() const { return static_cast<bool>(Handler); }
  QStringList Unexpected() const { return Stray; }

 private:
  void Check();

  QTimer Timer;
  std::function<void(QWidget*)> Handler;
  QStringList Stray;
};

// The program's windows for one test, the main window shown and exposed.
class TMainWindowFixture {
 public:
  TMainWindowFixture();

  TForm1& Form() const { return *Form1; }
  // Fails the running test on errors nobody took and on stray dialogs.
  void VerifyNothingUnexpected();

  TRecordingErrorReporter Errors;
  TModalDialogWatch Dialogs;

 private:
  std::unique_ptr<TApplicationForms> Forms;
};

// The base of the main window's test classes: every test function gets a fresh set of windows,
// and fails on errors nobody took and on stray dialogs when it ends.
class TMainWindowTest : public QObject {
  Q_OBJECT

 protected:
  TForm1& Form() const { return Fixture->Form(); }
  kelvaro::TStringGrid& Grid() const { return *Fixture->Form().SGrid1; }

  std::unique_ptr<TMainWindowFixture> Fixture;

 private slots:
  void init();
  void cleanup();
};

// Types the inputs, picks the range and clicks the calculate button.
void Calculate(TForm1& form, const QString& value, const QString& tolerance, bool lowRange = false);

// A result's cell as (column, absolute grid row); results count from 1.
inline QPoint ResultCell(int column, int result) {
  return {column, kelvaro::GridRowOfResult(result)};
}

// The texts of every shown cell of the grid, row by row.
QList<QStringList> GridTexts(const kelvaro::TStringGrid& grid);

QColor PixelAt(const QImage& image, const QPoint& point);

// The test program's main: the program's own application class, on the offscreen platform unless
// another platform is asked for.
#define KELVARO_TEST_MAIN(TestClass)                      \
  int main(int argc, char** argv) {                       \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { \
      qputenv("QT_QPA_PLATFORM", "offscreen");            \
    }                                                     \
    TKelvaroApplication application(argc, argv);          \
    TestClass test;                                       \
    return QTest::qExec(&test, argc, argv);               \
  }
