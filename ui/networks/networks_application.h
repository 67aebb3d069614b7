#pragma once

// Kelvaro Networks' application object: its own desktop entry name (the main program's
// application id with ".networks" appended), the names its settings are kept under, the classic
// colours, the application's font family at the size the desktop gives, and no style sheet
// (style_sheet_guard.h). notify is the last net for an exception that escapes a handler: it says
// so on standard error and drops the event.

#include <QApplication>

class TNetworksApplication final : public QApplication {
  Q_OBJECT

 public:
  TNetworksApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};
