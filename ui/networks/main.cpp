// kelvaro-networks: Kelvaro's network and divider searches in a window. Shows the window with
// the last queries and runs the event loop until it closes. Where the window goes through X11 or
// Wayland and neither is there, it says so in one line and ends with exit status 1 before Qt
// starts (Qt itself would abort).

#include <QIcon>
#include <QPixmap>
#include <QSettings>
#include <cstdio>

#include "app_pictures.h"
#include "display_environment.h"
#include "file_chooser.h"
#include "networks_application.h"
#include "networks_window.h"

int main(int argc, char** argv) {
#if defined(__unix__) && !defined(__APPLE__)
  if (const auto message = kelvaro::NoDisplayMessage(kelvaro::ReadDisplayEnvironment(argc, argv),
                                                     "kelvaro-networks")) {
    std::fprintf(stderr, "%s\n", message->c_str());
    return 1;
  }
#endif
  TNetworksApplication application(argc, argv);
  application.setWindowIcon(QIcon(QPixmap::fromImage(kelvaro::DrawNetworksIcon())));
  QSettings settings;
  kelvaro::TFileDialogs dialogs;
  kelvaro::TNetworksWindow window(settings, dialogs);
  window.show();
  return TNetworksApplication::exec();
}
