/*
 * Finds the application's xcb connection and makes blocking round trips on it: each request is
 * followed at once by the wait for its reply, and a failed one comes back as an empty value.
 */
#include "x11_connection.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstring>

namespace kelvaro {

xcb_connection_t* X11Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr) return nullptr;
  return x11->connection();
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  // The 0 is only_if_exists: the server makes an atom it does not know yet.
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const TReplyPointer<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> ListProperty(xcb_connection_t* connection, xcb_window_t window,
                                        xcb_atom_t property, xcb_atom_t type) {
  const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
  const TReplyPointer<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (reply == nullptr || reply->format != 32) return {};
  const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes, so a value of 12 bytes gives 3 words; the request above asks for at
  // most 1024.
  return {words, words + xcb_get_property_value_length(reply.get()) / 4};
}

}  // namespace kelvaro
