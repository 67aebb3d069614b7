// kelvaro: the standard resistor combination finder. Creates the four windows, shows the main
// window and runs the event loop until the main window closes.

#include <QIcon>
#include <QPixmap>

#include "app_pictures.h"
#include "application_forms.h"
#include "kelvaro_application.h"

int main(int argc, char** argv) {
  TKelvaroApplication application(argc, argv);
  application.setWindowIcon(QIcon(QPixmap::fromImage(kelvaro::DrawWindowIcon())));
  const TApplicationForms forms;
  Form1->show();
  return TKelvaroApplication::exec();
}
