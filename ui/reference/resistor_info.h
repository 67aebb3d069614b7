#pragma once

#include <QLabel>
#include <QWidget>

// First reference window ("Reference of Resistor"): the standard values table across the top,
// the colour code below it on the left, the series and parallel sketch to its right, and the
// maker's notice and name at the lower right.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  QLabel* Image2 = nullptr;  // standard values
  QLabel* Label1 = nullptr;  // maker's name
  QLabel* Label2 = nullptr;  // maker's notice
  QLabel* Image4 = nullptr;  // series and parallel
  QLabel* Image1 = nullptr;  // colour code
};

// The one instance, created hidden at start-up.
extern TForm2* Form2;
