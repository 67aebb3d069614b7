#include "app_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace kelvaro {

namespace {

// Registers the files (those that exist) and returns the family of the first one that loaded.
QString RegisterFamily(const QStringList& files) {
  QString family;
  for (const QString& file : files) {
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0) continue;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (family.isEmpty() && !families.isEmpty()) family = families.front();
  }
  return family;
}

QString FirstInstalled(const QStringList& candidates, const QString& fallback) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& candidate : candidates) {
    if (installed.contains(candidate, Qt::CaseInsensitive)) return candidate;
  }
  return fallback;
}

}  // namespace

QString TahomaFamily() {
  static const QString family = [] {
    // Wine's Tahoma-compatible faces, regular and bold.
    const QString loaded =
        RegisterFamily({"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"});
    if (!loaded.isEmpty()) return loaded;
    return FirstInstalled({"Tahoma", "DejaVu Sans"},
                          QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  }();
  return family;
}

QString GothicFamily() {
  static const QString family =
      FirstInstalled({"IPAPGothic", "IPAGothic", "Droid Sans Fallback"}, TahomaFamily());
  return family;
}

QFont AppFont(const QString& family, int pixelHeight) {
  QFont font(family);
  font.setPixelSize(pixelHeight);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

QFont TahomaFont(int pixelHeight) { return AppFont(TahomaFamily(), pixelHeight); }

QFont WindowFont() { return TahomaFont(WindowFontPixelHeight); }

}  // namespace kelvaro
