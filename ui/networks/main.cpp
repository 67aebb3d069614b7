// kelvaro-networks: Kelvaro's network and divider searches in a window. Shows the window with
// the last queries and runs the event loop until it closes.

#include <QIcon>
#include <QPixmap>
#include <QSettings>

#include "app_pictures.h"
#include "file_chooser.h"
#include "networks_application.h"
#include "networks_window.h"

int main(int argc, char** argv) {
  TNetworksApplication application(argc, argv);
  application.setWindowIcon(QIcon(QPixmap::fromImage(kelvaro::DrawNetworksIcon())));
  QSettings settings;
  kelvaro::TFileDialogs dialogs;
  kelvaro::TNetworksWindow window(settings, dialogs);
  window.show();
  return TNetworksApplication::exec();
}
