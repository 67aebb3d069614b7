#pragma once

#include <QMessageBox>
#include <QString>
#include <exception>
#include <memory>

namespace kelvaro {

// How a failed command reaches the user. No exception may leave an event handler (it would cross
// Qt's frames, which are built without unwind cleanup), so each handler body runs in GuardHandler,
// which hands the failure to the current error reporter and returns. The default reporter shows the
// error box once the handler has ended; tests install their own.

class TErrorReporter {
 public:
  virtual ~TErrorReporter() = default;
  // `boxText` is the message as the error box shows it (ErrorBoxText).
  virtual void ShowError(const QString& boxText) = 0;
};

// Queues the error box: it opens from the event loop after the failed handler has returned.
class TErrorBoxReporter final : public TErrorReporter {
 public:
  void ShowError(const QString& boxText) override;
};

// The error box: the application title, the critical icon, the text and one OK button; modal to
// all of the program's windows; framed with a close button only.
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& boxText);

// The reporter in use: the error box unless one was installed.
TErrorReporter& ErrorReporter();
// Installs `reporter` (not owned; nullptr brings the error box back).
void SetErrorReporter(TErrorReporter* reporter);

// Hands a failure to the reporter as the error box text (kelvaro::ErrorBoxText).
void ReportError(const std::exception& failure) noexcept;

// Runs one event handler's body; a failure ends the body and is reported. The failures are the
// commands' kelvaro::Exception (conversion, overflow) and whatever the standard library raises.
template <typename THandlerBody>
void GuardHandler(THandlerBody&& body) noexcept {
  try {
    body();
  } catch (const std::exception& error) {
    ReportError(error);
  }
}

}  // namespace kelvaro
