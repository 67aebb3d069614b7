#pragma once

#include <QPalette>
#include <QRgb>

namespace kelvaro {

// The classic light system colours (the standard Windows scheme) that the windows use whatever
// the desktop's theme: the grid's grey and pink cells, the pictures and the highlight rules all
// assume a light window with dark text, so a dark theme must not reach them.
inline constexpr QRgb ButtonFaceColour = 0xFFD4D0C8;       // clBtnFace, cl3DLight
inline constexpr QRgb MenuColour = ButtonFaceColour;       // clMenu
inline constexpr QRgb WindowColour = 0xFFFFFFFF;           // clWindow
inline constexpr QRgb WindowTextColour = 0xFF000000;       // clWindowText, clBtnText, clMenuText
inline constexpr QRgb HighlightColour = 0xFF0A246A;        // clHighlight
inline constexpr QRgb HighlightTextColour = 0xFFFFFFFF;    // clHighlightText
inline constexpr QRgb ButtonHighlightColour = 0xFFFFFFFF;  // clBtnHighlight
inline constexpr QRgb ButtonShadowColour = 0xFF808080;     // clBtnShadow
inline constexpr QRgb DarkShadowColour = 0xFF404040;       // cl3DDkShadow
inline constexpr QRgb GrayTextColour = 0xFF808080;         // clGrayText
inline constexpr QRgb InfoBackgroundColour = 0xFFFFFFE1;   // clInfoBk
inline constexpr QRgb InfoTextColour = 0xFF000000;         // clInfoText

// Those colours as a palette with every role set, so that nothing of another palette shows
// through it; the same for the active and the inactive window (the windows do not change colour
// when they lose the activation), grey text when disabled.
QPalette ClassicPalette();

}  // namespace kelvaro
