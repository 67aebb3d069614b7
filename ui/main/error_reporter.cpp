#include "error_reporter.h"

#include <QCoreApplication>
#include <QTimer>

#include "application_title.h"
#include "errors.h"

namespace kelvaro {

namespace {

TErrorReporter* InstalledReporter = nullptr;

}  // namespace

void TErrorBoxReporter::ShowError(const QString& boxText) {
  QTimer::singleShot(0, QCoreApplication::instance(), [boxText] { MakeErrorBox(boxText)->exec(); });
}

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& boxText) {
  // No parent: the box belongs to the application and, run with exec(), blocks all its windows.
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, ApplicationTitle(), boxText,
                                           QMessageBox::Ok);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  return box;
}

TErrorReporter& ErrorReporter() {
  static TErrorBoxReporter errorBox;
  return InstalledReporter != nullptr ? *InstalledReporter : errorBox;
}

void SetErrorReporter(TErrorReporter* reporter) { InstalledReporter = reporter; }

void ReportError(std::string_view message) noexcept {
  const std::string boxText = kelvaro::ErrorBoxText(message);
  ErrorReporter().ShowError(QString::fromUtf8(boxText.data(), static_cast<qsizetype>(boxText.size())));
}

}  // namespace kelvaro
