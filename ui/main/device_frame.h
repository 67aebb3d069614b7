#pragma once

#include <QRect>
#include <QWidget>

namespace kelvaro {

// Gives a framed top-level `window` the outer rectangle `outer` (frame included, in the window's
// logical pixels) exactly in device pixels, where the window goes through X11 and the scale
// factor is not 1.
//
// At a scale factor of 2 a logical pixel is two device pixels, while the window manager's frame
// keeps its own widths in device pixels (Openbox: 1 left and right, 20 above, 5 below). Sizes and
// places in logical pixels then miss the outer rectangle doubled by a device pixel wherever a
// frame width is odd: the client area is set on the X connection instead, to the device pixels
// that leave the frame exactly on `outer` doubled, without the size hints' step of a logical
// pixel, which would round an odd height away. Qt takes the new client area as it comes back
// from the server, rounded to logical pixels (at most half a logical pixel, one device pixel,
// of the bottom or right edge then falls outside the client area). At a scale factor of 1, and
// elsewhere, it does nothing: the logical sizes are exact there.
void FitFrameInDevicePixels(QWidget& window, const QRect& outer);

}  // namespace kelvaro
