#include "kelvaro_application.h"

#include <QStyleFactory>
#include <QToolTip>
#include <exception>

#include "classic_colours.h"
#include "error_reporter.h"
#include "hint_timing.h"
#include "style_sheet_guard.h"

TKelvaroApplication::TKelvaroApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Under a Wayland session the compositor matches the windows with the desktop entry by this.
  setDesktopFileName(QStringLiteral(KELVARO_DESKTOP_FILE_NAME));
  // The classic light colours for whatever the program shows, hints and Qt's own boxes included;
  // each window also sets them on itself, so that a palette the desktop gives to a kind of widget
  // does not reach its controls.
  setPalette(kelvaro::ClassicPalette());
  QToolTip::setPalette(kelvaro::ClassicPalette());
  // No style sheet, neither one handed to Qt on the command line nor one a platform theme sets.
  new kelvaro::TStyleSheetGuard(this);
  // The style in use (the desktop's, or the one -style names) with the classic hint pause.
  setStyle(new kelvaro::THintTimingStyle(QStyleFactory::create(style()->name())));
}

bool TKelvaroApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    kelvaro::ReportError(error);
    return false;
  }
}
