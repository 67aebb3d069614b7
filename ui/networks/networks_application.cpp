#include "networks_application.h"

#include <QFont>
#include <QToolTip>
#include <cstdio>
#include <exception>

#include "app_fonts.h"
#include "classic_colours.h"
#include "style_sheet_guard.h"

TNetworksApplication::TNetworksApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setDesktopFileName(QStringLiteral(KELVARO_NETWORKS_DESKTOP_FILE_NAME));
  setOrganizationName(QStringLiteral("kelvaro"));
  setApplicationName(QStringLiteral("kelvaro-networks"));
  setApplicationDisplayName(QStringLiteral("Kelvaro Networks"));
  setPalette(kelvaro::ClassicPalette());
  QToolTip::setPalette(kelvaro::ClassicPalette());
  QFont font = QApplication::font();
  font.setFamily(kelvaro::TahomaFamily());
  setFont(font);
  new kelvaro::TStyleSheetGuard(this);
}

bool TNetworksApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kelvaro-networks: %s\n", error.what());
    return false;
  }
}
