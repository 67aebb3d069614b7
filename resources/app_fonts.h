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

// Tahoma at the given character height in pixels (the VCL's negative font height), regular.
QFont TahomaFont(int pixelHeight);

}  // namespace kelvaro
