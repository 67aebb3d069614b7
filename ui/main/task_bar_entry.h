#pragma once

#include <QWidget>

namespace kelvaro {

// Asks the window manager to give `window` no task-bar entry of its own. Call it each time the
// window is about to be shown: on X11 it is a state of the window (_NET_WM_STATE_SKIP_TASKBAR),
// which the window manager drops when the window is hidden. Elsewhere the call does nothing: on
// Windows a window without an entry would need an owner, which keeps it in front of the main
// window, or the small frame of a tool window.
void OmitFromTaskBar(QWidget& window);

}  // namespace kelvaro
