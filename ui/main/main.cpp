// kelvaro: the standard resistor combination finder. Creates the four windows, shows the main
// window and runs the event loop until the main window closes. Where the window goes through X11
// or Wayland and neither is there, it says so in one line and ends with exit status 1 before Qt
// starts (Qt itself would abort).

#include <QIcon>
#include <QPixmap>
#include <cstdio>

#include "app_pictures.h"
#include "application_forms.h"
#include "display_environment.h"
#include "kelvaro_application.h"

int main(int argc, char** argv) {
#if defined(__unix__) && !defined(__APPLE__)
  if (const auto message =
          kelvaro::NoDisplayMessage(kelvaro::ReadDisplayEnvironment(argc, argv), "kelvaro")) {
    std::fprintf(stderr, "%s\n", message->c_str());
    return 1;
  }
#endif
  TKelvaroApplication application(argc, argv);
  application.setWindowIcon(QIcon(QPixmap::fromImage(kelvaro::DrawWindowIcon())));
  const TApplicationForms forms;
  Form1->show();
  return TKelvaroApplication::exec();
}
