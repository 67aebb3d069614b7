#include "owned_windows.h"

#include <QEvent>
#include <utility>

#include "task_bar_entry.h"

namespace kelvaro {

TOwnedWindows::TOwnedWindows(QWidget& mainWindow, std::initializer_list<QWidget*> owned)
    : MainWindow(mainWindow), Owned(owned), Stacking(owned) {
  Stacking << &MainWindow;
  MainWindow.installEventFilter(this);
  for (QWidget* window : Owned) window->installEventFilter(this);
}

bool TOwnedWindows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &MainWindow && event->type() == QEvent::WindowStateChange) {
    MainWindowStateChanged();
  } else if (event->type() == QEvent::WindowActivate) {
    MoveToTop(static_cast<QWidget*>(watched));
  } else if (event->type() == QEvent::Show && watched != &MainWindow) {
    // Before the window system maps the window.
    OmitFromTaskBar(*static_cast<QWidget*>(watched));
  }
  return false;
}

void TOwnedWindows::MoveToTop(QWidget* window) {
  Stacking.removeOne(window);
  Stacking << window;
}

void TOwnedWindows::MainWindowStateChanged() {
  const bool minimised = MainWindow.isMinimized();
  if (minimised == MainWindowMinimised) return;
  MainWindowMinimised = minimised;
  if (minimised) {
    HiddenWithTheMainWindow.clear();
    for (QWidget* window : std::as_const(Stacking)) {
      if (window == &MainWindow || !window->isVisible()) continue;
      HiddenWithTheMainWindow << window;
      // hide() keeps the window's place, size and state for the next show.
      window->hide();
    }
    return;
  }
  // Back in the state each had, bottom to top, each raised over the ones before it; then the main
  // window, just restored and activated by the user, in front of them.
  for (const QPointer<QWidget>& window : std::as_const(HiddenWithTheMainWindow)) {
    if (window == nullptr) continue;
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setVisible(true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    window->raise();
    MoveToTop(window);
  }
  MainWindow.raise();
  MoveToTop(&MainWindow);
  HiddenWithTheMainWindow.clear();
}

}  // namespace kelvaro
