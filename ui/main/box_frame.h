#pragma once

#include <QWidget>

namespace kelvaro {

// Asks the window manager to frame `box` (the version box, the error box) with a close button
// only, no minimise or maximise button. Call it before the box is shown.
//
// Qt already marks a dialog as such (_NET_WM_WINDOW_TYPE_DIALOG), transient for the application,
// of a fixed size and with Motif hints that leave both buttons out, which most window managers
// honour. Openbox honours none of them for these buttons: it gives every dialog an iconify
// button, and then keeps the (disabled) maximise button between it and the title. It leaves both
// off toolbars and menus only, so under Openbox the box is announced as a toolbar first and a
// dialog after (a window manager takes the first type of the list it knows); it stays modal,
// takes the focus and closes with Esc. Elsewhere, and where the window does not go through X11,
// the call does nothing.
void OmitMinimiseAndMaximise(QWidget& box);

}  // namespace kelvaro
