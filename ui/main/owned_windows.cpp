#include "owned_windows.h"

#include <QEvent>
#include <utility>

#include "task_bar_entry.h"

namespace kelvaro {

TOwnedWindows::TOwnedWindows(QWidget& mainWindow, std::initializer_list<QWidget*> owned)
    : MainWindow(mainWindow), Owned(owned) {
  MainWindow.installEventFilter(this);
  for (QWidget* window : Owned) window->installEventFilter(this);
}

bool TOwnedWindows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &MainWindow && event->type() == QEvent::WindowStateChange) {
    MainWindowStateChanged();
  } else if (event->type() == QEvent::Show && watched != &MainWindow) {
    // Before the window system maps the window.
    OmitFromTaskBar(*static_cast<QWidget*>(watched));
  }
  return false;
}

void TOwnedWindows::MainWindowStateChanged() {
  const bool minimised = MainWindow.isMinimized();
  if (minimised == MainWindowMinimised) return;
  MainWindowMinimised = minimised;
  if (minimised) {
    HiddenWithTheMainWindow.clear();
    for (QWidget* window : Owned) {
      if (!window->isVisible()) continue;
      HiddenWithTheMainWindow << window;
      // hide() keeps the window's place, size and state for the next show.
      window->hide();
    }
    return;
  }
  // Back in the state each had; the main window, just restored by the user, stays the active one.
  for (const QPointer<QWidget>& window : std::as_const(HiddenWithTheMainWindow)) {
    if (window == nullptr) continue;
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setVisible(true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
  }
  HiddenWithTheMainWindow.clear();
}

}  // namespace kelvaro
