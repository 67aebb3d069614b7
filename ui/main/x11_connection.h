#pragma once

// The X connection of the application, for the few window-manager properties Qt does not set
// itself, and atoms by name. Only where Kelvaro is built for X11 (KELVARO_X11).

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kelvaro {

// The application's X connection, or nullptr where the window does not go through X11 (the
// offscreen platform also answers for X11, without a connection).
xcb_connection_t* X11Connection();

// The atom of `name`, or XCB_ATOM_NONE where the server gives none.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

// The words of a property of `window` of type `type` in format 32 (atoms, windows, cardinals);
// none where the window has no such property.
std::vector<std::uint32_t> ListProperty(xcb_connection_t* connection, xcb_window_t window,
                                        xcb_atom_t property, xcb_atom_t type);

// A reply of xcb, freed with free().
template <typename TReply>
using TReplyPointer = std::unique_ptr<TReply, decltype(&std::free)>;

}  // namespace kelvaro
