#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace kelvaro {

// Largest edge (pixels) an .ico directory entry can describe.
inline constexpr int IcoMaxEdge = 256;

// The bytes of a Windows .ico file holding the images in the order given, each stored as a PNG
// stream (read by Windows Vista and later and by the resource compiler). Every image must be at
// most IcoMaxEdge pixels wide and high.
QByteArray IcoFileData(const QList<QImage>& images);

}  // namespace kelvaro
