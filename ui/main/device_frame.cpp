#include "device_frame.h"

#if KELVARO_X11
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <vector>

#include "x11_connection.h"
#endif

namespace kelvaro {

#if KELVARO_X11

namespace {

// PResizeInc, the flag of the resize increment in WM_NORMAL_HINTS (ICCCM 4.1.2.3).
constexpr std::uint32_t ResizeIncrementFlag = 1U << 6;

}  // namespace

void FitFrameInDevicePixels(QWidget& window, const QRect& outer) {
  const QWindow* const handle = window.windowHandle();
  if (handle == nullptr) return;
  const qreal ratio = handle->devicePixelRatio();
  if (ratio == 1.0) return;
  xcb_connection_t* const connection = X11Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  // The frame's widths left, right, top and bottom, in device pixels.
  const std::vector<std::uint32_t> frame =
      ListProperty(connection, id, InternAtom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  if (frame.size() != 4) return;
  const auto device = [ratio](int logical) {
    return static_cast<std::int64_t>(std::llround(logical * ratio));
  };
  const std::int64_t width = device(outer.width()) - frame[0] - frame[1];
  const std::int64_t height = device(outer.height()) - frame[2] - frame[3];
  if (width <= 0 || height <= 0) return;
  // Qt asks the window manager to size the window in steps of a logical pixel (the resize
  // increment of its size hints), which would round an odd height away: the step goes.
  std::vector<std::uint32_t> hints =
      ListProperty(connection, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
  if (!hints.empty() && (hints.front() & ResizeIncrementFlag) != 0) {
    hints.front() &= ~ResizeIncrementFlag;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, static_cast<std::uint32_t>(hints.size()),
                        hints.data());
  }
  // The client area's place: the window's gravity is static (the place is the client's own).
  const std::uint32_t values[] = {
      static_cast<std::uint32_t>(static_cast<std::int32_t>(device(outer.x()) + frame[0])),
      static_cast<std::uint32_t>(static_cast<std::int32_t>(device(outer.y()) + frame[2])),
      static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  xcb_configure_window(connection, id,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(connection);
}

#else

void FitFrameInDevicePixels(QWidget& /*window*/, const QRect& /*outer*/) {}

#endif

}  // namespace kelvaro
