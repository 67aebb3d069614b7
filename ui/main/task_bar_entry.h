#pragma once

#include <QWidget>

namespace kelvaro {

// Asks the window manager to give `window` no task-bar entry of its own. Call it each time the
// window is about to be shown: on X11 it is a state of the window (_NET_WM_STATE_SKIP_TASKBAR),
// which the window manager drops when the window is hidden. Other window systems have no such
// state for an ordinary window; there the call does nothing.
void OmitFromTaskBar(QWidget& window);

}  // namespace kelvaro
