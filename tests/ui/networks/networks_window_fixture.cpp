#include "networks_window_fixture.h"

#include <QProcess>
#include <QSignalSpy>

using namespace kelvaro;

TModalDialogWatch::TModalDialogWatch() {
  connect(&Timer, &QTimer::timeout, this, [this] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible()) return;
    Dialogs << dialog->metaObject()->className() + QStringLiteral(": ") + dialog->windowTitle();
    dialog->close();
  });
  Timer.start(10);
}

TNetworksWindowFixture::TNetworksWindowFixture()
    : Settings(std::make_unique<QSettings>(Folder.filePath(QStringLiteral("settings.ini")),
                                           QSettings::IniFormat)) {
  Reopen();
}

void TNetworksWindowFixture::Reopen() {
  Window.reset();
  Window = std::make_unique<TNetworksWindow>(*Settings, Chooser);
  Window->show();
  Window->activateWindow();
  if (!QTest::qWaitForWindowActive(Window.get())) qWarning("the window was not activated");
}

bool SearchAndWait(TQueryPage& page, int timeoutMs) {
  QSignalSpy ended(&page, &TQueryPage::JobEnded);
  QTest::mouseClick(&page.FindButton(), Qt::LeftButton);
  return ended.count() > 0 || ended.wait(timeoutMs);
}

QString TableText(const TResultsView& view) {
  const QAbstractItemModel& model = *view.model();
  QStringList lines;
  QStringList heading;
  for (int column = 1; column < model.columnCount(); ++column) {
    heading << model.headerData(column, Qt::Horizontal).toString();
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

TCommandOutput RunCommand(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(KELVARO_CLI_PROGRAM), arguments);
  TCommandOutput result;
  if (!process.waitForFinished(120000)) return result;
  result.Output = process.readAllStandardOutput();
  result.Errors = process.readAllStandardError();
  result.Status = process.exitCode();
  return result;
}
