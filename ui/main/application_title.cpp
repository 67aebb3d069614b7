#include "application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kelvaro {

QString ApplicationTitleFromPath(const QString& executablePath) {
  const QString fileName = QFileInfo(executablePath).fileName();
  const QString stem = fileName.left(fileName.indexOf(QLatin1Char('.')));
  if (stem.isEmpty()) return stem;
  return stem.front() + stem.mid(1).toLower();
}

QString ApplicationTitle() {
  return ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
}

}  // namespace kelvaro
