#pragma once

// What the tests of Kelvaro Networks share: a window per test over settings in a temporary file
// and a file chooser that answers with the paths a test gives it, a watch that fails the test on
// any modal dialog, and helpers to run a search and wait for it, read the table and run
// kelvaro-cli for the same query.

#include <QApplication>
#include <QByteArray>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "file_chooser.h"
#include "networks_application.h"
#include "networks_window.h"

// Answers with the paths given, and counts the questions.
class TTestFileChooser final : public kelvaro::TFileChooser {
 public:
  QString StockFileToOpen(QWidget*) override {
    ++Asked;
    return StockPath;
  }
  QString ListingFileToSave(QWidget*, kelvaro::TFormat) override {
    ++Asked;
    return SavePath;
  }

  QString StockPath;
  QString SavePath;
  int Asked = 0;
};

// Records and closes any modal dialog while it lives: the window must never open one.
class TModalDialogWatch final : public QObject {
  Q_OBJECT

 public:
  TModalDialogWatch();
  QStringList Seen() const { return Dialogs; }

 private:
  QTimer Timer;
  QStringList Dialogs;
};

class TNetworksWindowFixture {
 public:
  TNetworksWindowFixture();

  QString Path(const QString& name) const { return Folder.filePath(name); }

  QTemporaryDir Folder;
  std::unique_ptr<QSettings> Settings;
  TTestFileChooser Chooser;
  TModalDialogWatch Dialogs;
  std::unique_ptr<kelvaro::TNetworksWindow> Window;

  // A new window over the same settings, as a second start of the program.
  void Reopen();
};

// The named child of the page (fields are named as the command's options: "target", "range").
template <typename T>
T& Field(const QWidget& page, const char* name) {
  T* field = page.findChild<T*>(QString::fromLatin1(name));
  if (!field) qFatal("no field %s", name);
  return *field;
}

// Clicks Find and waits until the page is idle again; false when it did not end in time.
bool SearchAndWait(kelvaro::TQueryPage& page, int timeoutMs = 60000);

// The table's texts as TSV lines under the heading, in the order shown (the schematic left out).
QString TableText(const kelvaro::TResultsView& view);

// What kelvaro-cli prints for the arguments (standard output), and its exit status.
struct TCommandOutput {
  QByteArray Output;
  QByteArray Errors;
  int Status = -1;
};
TCommandOutput RunCommand(const QStringList& arguments);

// The test program's main: the program's own application class, on the offscreen platform unless
// another platform is asked for.
#define KELVARO_NETWORKS_TEST_MAIN(TestClass)             \
  int main(int argc, char** argv) {                       \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { \
      qputenv("QT_QPA_PLATFORM", "offscreen");            \
    }                                                     \
    TNetworksApplication application(argc, argv);         \
    TestClass test;                                       \
    return QTest::qExec(&test, argc, argv);               \
  }
