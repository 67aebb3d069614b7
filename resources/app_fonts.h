#pragma once

#include <QFont>
#include <QString>

namespace kelvaro {

// The program's typefaces. Tahoma comes from Wine's Tahoma-compatible face when it is installed,
// the Japanese Gothic from the IPA fonts; both fall back to what fontconfig offers. The faces are
// registered with the application on first use, so a QGuiApplication must exist by then.

// Family of the window font (Tahoma, else the system sans-serif).
QString TahomaFamily();

// Family of the Japanese Gothic face used by the Japanese guide picture.
QString GothicFamily();

// Character heights in pixels (the VCL's negative font heights) at 96 dots per inch: the window
// font, Tahoma 8 points, used by the main window, the first two reference windows and the table
// pictures; and the Japanese Gothic of the guide window and picture.
inline constexpr int WindowFontPixelHeight = 11;
inline constexpr int GothicFontPixelHeight = 12;

// A regular face of the family at the given character height in pixels.
QFont AppFont(const QString& family, int pixelHeight);

// Tahoma at the given character height in pixels, regular.
QFont TahomaFont(int pixelHeight);

// The window font: Tahoma at WindowFontPixelHeight.
QFont WindowFont();

}  // namespace kelvaro
