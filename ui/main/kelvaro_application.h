#pragma once

#include <QApplication>

// The application object: the desktop entry's name, the classic colours and the classic hint
// timing are set when it is made, and it keeps no style sheet (style_sheet_guard.h). Every event
// handler guards its own body (GuardHandler); notify is only the last net for an exception that
// escapes anyway: it reports it and drops the event.
class TKelvaroApplication final : public QApplication {
  Q_OBJECT

 public:
  TKelvaroApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};
