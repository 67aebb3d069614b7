#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

namespace kelvaro {

// Windows that belong to the application as a whole rather than to its main window: they have no
// task-bar entries of their own, they vanish while the main window is minimised and come back,
// each in the state it had (a minimised one stays minimised), when it is restored. The main window
// may lie in front of them: they are not its transient windows.
class TOwnedWindows final : public QObject {
  Q_OBJECT

 public:
  TOwnedWindows(QWidget& mainWindow, std::initializer_list<QWidget*> owned);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MainWindowStateChanged();

  QWidget& MainWindow;
  QList<QWidget*> Owned;
  bool MainWindowMinimised = false;
  QList<QPointer<QWidget>> HiddenWithTheMainWindow;
};

}  // namespace kelvaro
