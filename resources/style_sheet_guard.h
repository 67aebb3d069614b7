#pragma once

#include <QObject>

class QApplication;

namespace kelvaro {

// Keeps the application free of style sheets, which would override the classic colours control
// by control: the one handed to Qt on the command line (-stylesheet), and the one a platform
// theme sets on the application after it is made (qt6ct sets its own from the event loop, and
// again when its files change). Setting an application style sheet restyles every widget; the
// guard sees that and takes the style sheet away again from the event loop.
class TStyleSheetGuard final : public QObject {
  Q_OBJECT

 public:
  // Drops the application's style sheet now and whenever one is set later, while the guard lives.
  explicit TStyleSheetGuard(QApplication& application);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QApplication& Application;
  bool Queued = false;
};

}  // namespace kelvaro
