#include "kelvaro_application.h"

#include <exception>

#include "error_reporter.h"

TKelvaroApplication::TKelvaroApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TKelvaroApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    kelvaro::ReportError(error);
    return false;
  }
}
