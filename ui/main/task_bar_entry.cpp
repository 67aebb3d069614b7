#include "task_bar_entry.h"

#if KELVARO_X11_TASK_BAR
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace kelvaro {

#if KELVARO_X11_TASK_BAR

namespace {

template <typename TReply>
using TReplyPointer = std::unique_ptr<TReply, decltype(&std::free)>;

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const TReplyPointer<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

void OmitFromTaskBar(QWidget& window) {
  // The offscreen platform also answers for X11, without a connection.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr) return;
  xcb_connection_t* const connection = x11->connection();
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
