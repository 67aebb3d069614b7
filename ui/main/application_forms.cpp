#include "application_forms.h"

TApplicationForms::TApplicationForms()
    : MainForm(std::make_unique<TForm1>()),
      ReferenceForm(std::make_unique<TForm2>()),
      ValuesForm(std::make_unique<TForm3>()),
      GuideForm(std::make_unique<TForm4>()) {
  Form1 = MainForm.get();
  Form2 = ReferenceForm.get();
  Form3 = ValuesForm.get();
  Form4 = GuideForm.get();
  // The application quits when the last window that counts closes: the main window alone.
  for (QWidget* window :
       {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4)}) {
    window->setAttribute(Qt::WA_QuitOnClose, false);
  }
  ReferenceWindows = std::make_unique<kelvaro::TOwnedWindows>(
      *Form1, std::initializer_list<QWidget*>{Form2, Form3, Form4});
}

TApplicationForms::~TApplicationForms() {
  Form4 = nullptr;
  Form3 = nullptr;
  Form2 = nullptr;
  Form1 = nullptr;
}
