#include "icon_export.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "ico_file.h"
#include "icon_scaling.h"

namespace kelvaro {

namespace {

QString CheckEdges(const QImage& art, const QList<int>& edges) {
  if (edges.isEmpty()) return QStringLiteral("no icon sizes given");
  for (const int edge : edges) {
    if (!IsWholeScaleOf(art, edge)) {
      return QStringLiteral("%1 pixels is not a whole multiple of the %2 x %3 icon drawing")
          .arg(edge)
          .arg(art.width())
          .arg(art.height());
    }
  }
  return {};
}

}  // namespace

QString WriteHicolorIcons(const QImage& art, const QList<int>& edges, const QString& themeDir,
                          const QString& iconName) {
  if (const QString problem = CheckEdges(art, edges); !problem.isEmpty()) return problem;
  for (const int edge : edges) {
    const QString appsDir = QStringLiteral("%1/%2x%2/apps").arg(themeDir).arg(edge);
    if (!QDir().mkpath(appsDir)) return QStringLiteral("cannot create %1").arg(appsDir);
    const QString path = QStringLiteral("%1/%2.png").arg(appsDir, iconName);
    if (!ScaledIconArt(art, edge).save(path, "PNG"))
      return QStringLiteral("cannot write %1").arg(path);
  }
  return {};
}

QString WriteIcoFile(const QImage& art, const QList<int>& edges, const QString& path) {
  if (const QString problem = CheckEdges(art, edges); !problem.isEmpty()) return problem;
  QList<QImage> images;
  for (const int edge : edges) {
    if (edge > IcoMaxEdge) {
      return QStringLiteral("%1 pixels is larger than an .ico file can hold").arg(edge);
    }
    images.append(ScaledIconArt(art, edge));
  }
  // Written whole or not at all, so a failed run leaves no truncated icon for the next build.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(IcoFileData(images)) < 0 || !file.commit()) {
    return QStringLiteral("cannot write %1").arg(path);
  }
  return {};
}

}  // namespace kelvaro
