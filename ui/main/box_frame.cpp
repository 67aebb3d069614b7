#include "box_frame.h"

#if KELVARO_X11
#include <QByteArray>
#include <cstdint>
#include <vector>

#include "x11_connection.h"
#endif

namespace kelvaro {

#if KELVARO_X11

namespace {

// The name the running window manager gives itself (_NET_WM_NAME of the window that
// _NET_SUPPORTING_WM_CHECK names on the root window), or "" without one.
QByteArray WindowManagerName(xcb_connection_t* connection, xcb_window_t window) {
  const TReplyPointer<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
  if (tree == nullptr) return {};
  const std::vector<std::uint32_t> check = ListProperty(
      connection, tree->root, InternAtom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.empty()) return {};
  const auto cookie =
      xcb_get_property(connection, 0, check.front(), InternAtom(connection, "_NET_WM_NAME"),
                       InternAtom(connection, "UTF8_STRING"), 0, 256);
  const TReplyPointer<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (reply == nullptr || reply->format != 8) return {};
  return {static_cast<const char*>(xcb_get_property_value(reply.get())),
          xcb_get_property_value_length(reply.get())};
}

}  // namespace

void OmitMinimiseAndMaximise(QWidget& box) {
  xcb_connection_t* const connection = X11Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(box.winId());
  if (WindowManagerName(connection, id) != "Openbox") return;
  const xcb_atom_t type = InternAtom(connection, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t toolbar = InternAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR");
  if (type == XCB_ATOM_NONE || toolbar == XCB_ATOM_NONE) return;
  // Qt's types (dialog, normal) stay after the toolbar, for the window manager's other rules.
  std::vector<std::uint32_t> types = ListProperty(connection, id, type, XCB_ATOM_ATOM);
  if (!types.empty() && types.front() == toolbar) return;
  types.insert(types.begin(), toolbar);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, type, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(types.size()), types.data());
  xcb_flush(connection);
}

#else

void OmitMinimiseAndMaximise(QWidget& /*box*/) {}

#endif

}  // namespace kelvaro
