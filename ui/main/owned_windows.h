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
//
// They come back in the stacking order they had among themselves, and the main window, restored
// and active, in front of them. The order is the one in which the windows were last activated
// (the window system raises the window it activates), the last one on top: Form2 shown, Form3
// shown, Form2 clicked gives Form3 below Form2.
class TOwnedWindows final : public QObject {
  Q_OBJECT

 public:
  TOwnedWindows(QWidget& mainWindow, std::initializer_list<QWidget*> owned);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MainWindowStateChanged();
  // Puts `window` on top of the stacking order.
  void MoveToTop(QWidget* window);

  QWidget& MainWindow;
  QList<QWidget*> Owned;
  bool MainWindowMinimised = false;
  // The main window and the owned windows, bottom to top.
  QList<QWidget*> Stacking;
  // While the main window is minimised: the owned windows it hid, bottom to top.
  QList<QPointer<QWidget>> HiddenWithTheMainWindow;
};

}  // namespace kelvaro
