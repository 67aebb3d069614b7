#pragma once

// Module Resistor: the main window TForm1 and all of its event handlers.
//
//   Panel2  top band, 49 px: Label1 "resistance value", Res (ohms), Label2 "ohm", RadioButton2
//           "1-10M ohm", RadioButton1 "0.01-100K ohm"; tolerance, Label3 "+/-", tole (percent),
//           Label4 "%", SpeedButton1 (calculate), SpeedButton2 (help: PopupMenu1 on a right click),
//           SpeedButton3 (home page).
//   Panel1  grid band, the rest of the height: SGrid1, the result grid. Every cell it paints goes
//           through StringGrid1DrawCell, which colours it from its text and Res's text.
//   Panel3  bottom band, 22 px: Status1, panel 0 the result count, panel 1 the phase or message.
//
// SpeedButton1Click reads Res, tole and RadioButton1 and runs the calculate command: the engine's
// phases and count go to Status1, the result table to SGrid1. The menu items show the reference
// windows Form2, Form3 and Form4, open HomePageUrl or show the version box. Failures are reported
// through the error reporter (error_reporter.h) after the handler has returned.
//
// The texts the window shows but does not own live in the engine, shared with kelvaro-cli: the
// status texts in engine/calculate_command.h and engine/find_combinations.h (the phase labels), the
// grid's start state (40 empty rows), its columns, rows and cell texts in engine/result_table.h.

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

#include "flat_edit.h"
#include "grid/find_combinations.h"
#include "popup_menu.h"
#include "speed_button.h"
#include "status_bar.h"
#include "string_grid.h"

// Legend rows 1 and 2 of the grid.
inline constexpr QColor LegendColor(224, 224, 224);
// A cell that passes its column's test.
inline constexpr QColor MatchColor(255, 187, 187);

// The maker's home page, opened by SpeedButton3 and the "Web Site" item; set when building.
extern const char HomePageUrl[];
// The version box's text: the version line, CR LF, the maker's notice.
inline constexpr char VersionText[] = "Kelvaro Ver." KELVARO_VERSION "\r\nCopyright (C) Kelvaro";

class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // Components, owned by the window through their parents.
  QWidget* Panel1;
  kelvaro::TStringGrid* SGrid1;
  QWidget* Panel2;
  QLabel* Label1;
  kelvaro::TFlatEdit* Res;
  QLabel* Label2;
  kelvaro::TSpeedButton* SpeedButton1;
  QLabel* tolerance;
  QLabel* Label3;
  kelvaro::TFlatEdit* tole;
  QLabel* Label4;
  QWidget* Panel3;
  kelvaro::TStatusBar* Status1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  kelvaro::TSpeedButton* SpeedButton2;
  kelvaro::TPopupMenu* PopupMenu1;
  QAction* ref1;
  QAction* ref2;
  QAction* ref3;
  QAction* Version1;
  QAction* JananeseGuide1;
  kelvaro::TSpeedButton* SpeedButton3;

  // Event handlers.
  void SpeedButton1Click(QObject* Sender);
  void StringGrid1DrawCell(QObject* Sender, int ACol, int ARow, const QRect& Rect,
                           kelvaro::TGridDrawState State);
  void SpeedButton3Click(QObject* Sender);
  void ref1Click(QObject* Sender);
  void ref2Click(QObject* Sender);
  void ref3Click(QObject* Sender);
  void Version1Click(QObject* Sender);
  void JananeseGuide1Click(QObject* Sender);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void BuildTopBand();
  void BuildPopupMenu();
  // Gives the window its outer size, frame included, once the frame is known.
  void FitOuterSize();

  // The engine's storage, about 5 MB of address space, made once.
  std::unique_ptr<kelvaro::TCombinationEngine> Engine;
  // The numeric locale's decimal separator, read at start and on every locale change.
  QString DecimalSeparator;
  bool OuterSizeFramed = false;
};

// The main window, created first at start-up.
extern TForm1* Form1;
