#include "show_reference_window.h"

namespace kelvaro {

void ShowReferenceWindow(QWidget* window) {
  // setVisible keeps the window state, minimised included; show() could apply the platform's
  // default state instead.
  window->setVisible(true);
  window->raise();
  window->activateWindow();
}

}  // namespace kelvaro
