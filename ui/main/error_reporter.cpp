#include "error_reporter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include "application_title.h"
#include "arithmetic/errors.h"
#include "box_frame.h"
#include "classic_colours.h"
#include "wrapped_text.h"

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
  box->setPalette(ClassicPalette());
  box->setWindowModality(Qt::ApplicationModal);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  // The box's own label breaks lines only between words, so a long text without blanks would run
  // off the box. The same text in lines within half the screen's width takes the label's place
  // (as the system's message box wraps it); the label keeps the text that text() reports.
  auto* const label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QScreen* const screen = QGuiApplication::primaryScreen();
  if (label != nullptr && screen != nullptr && box->layout() != nullptr) {
    auto* const lines =
        new TWrappedText(boxText, screen->availableGeometry().width() / 2, box.get());
    lines->setObjectName(QStringLiteral("ErrorText"));
    delete box->layout()->replaceWidget(label, lines);
    label->hide();
  }
  OmitMinimiseAndMaximise(*box);
  return box;
}

TErrorReporter& ErrorReporter() {
  static TErrorBoxReporter errorBox;
  return InstalledReporter != nullptr ? *InstalledReporter : errorBox;
}

void SetErrorReporter(TErrorReporter* reporter) { InstalledReporter = reporter; }

void ReportError(const std::exception& failure) noexcept {
  const std::string boxText = ErrorBoxText(failure);
  ErrorReporter().ShowError(
      QString::fromUtf8(boxText.data(), static_cast<qsizetype>(boxText.size())));
}

}  // namespace kelvaro
