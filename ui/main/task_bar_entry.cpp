#include "task_bar_entry.h"

#if KELVARO_X11
#include "x11_connection.h"
#endif

namespace kelvaro {

#if KELVARO_X11

void OmitFromTaskBar(QWidget& window) {
  xcb_connection_t* const connection = X11Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
  const xcb_atom_t skipTaskBar = InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE) return;

  // The window is not mapped yet, so its state is its own property (the window manager takes it
  // over when it maps the window); Qt adds its own states to it when it shows the window.
  const auto cookie = xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
  const TReplyPointer<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (reply != nullptr && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
      if (atoms[i] == skipTaskBar) return;
    }
  }
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1,
                      &skipTaskBar);
  xcb_flush(connection);
}

#else

void OmitFromTaskBar(QWidget& /*window*/) {}

#endif

}  // namespace kelvaro
