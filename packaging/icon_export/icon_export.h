#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace kelvaro {

// Writes the art at each edge (pixels, whole multiples of the art's edge) into the hicolor icon
// theme layout under `themeDir`: <themeDir>/<edge>x<edge>/apps/<iconName>.png.
// Returns an empty string on success, else what went wrong.
QString WriteHicolorIcons(const QImage& art, const QList<int>& edges, const QString& themeDir,
                          const QString& iconName);

// Writes the art at each edge (whole multiples of the art's edge, at most IcoMaxEdge) into one
// Windows .ico file at `path`. Returns an empty string on success, else what went wrong.
QString WriteIcoFile(const QImage& art, const QList<int>& edges, const QString& path);

}  // namespace kelvaro
