#pragma once

#include <memory>

#include "owned_windows.h"
#include "resistor.h"
#include "resistor_info.h"
#include "resistor_info2.h"
#include "resistor_info3.h"

// The program's four windows, one of each class, from start-up to exit. Form1 is created first
// and is the main window; Form2, Form3 and Form4 follow, hidden. The program-wide references
// point at them while this object lives. Closing the main window ends the program even while
// reference windows are shown; closing a reference window only hides it. The reference windows
// belong to the application: no task-bar entries, and they follow the main window's minimising.
class TApplicationForms {
 public:
  TApplicationForms();
  ~TApplicationForms();
  TApplicationForms(const TApplicationForms&) = delete;
  TApplicationForms& operator=(const TApplicationForms&) = delete;

 private:
  std::unique_ptr<TForm1> MainForm;
  std::unique_ptr<TForm2> ReferenceForm;
  std::unique_ptr<TForm3> ValuesForm;
  std::unique_ptr<TForm4> GuideForm;
  std::unique_ptr<kelvaro::TOwnedWindows> ReferenceWindows;
};
