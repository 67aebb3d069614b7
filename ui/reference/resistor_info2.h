#pragma once

#include <QLabel>
#include <QWidget>

// Second reference window ("Reference of Values,Tolerance"): value codes at the top left,
// tolerance codes at the top right, chip-resistor sizes at the bottom left, and the maker's notice
// and name at the bottom right.
class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

  QLabel* Image2 = nullptr;  // value codes
  QLabel* Image1 = nullptr;  // tolerance codes
  QLabel* Image3 = nullptr;  // resistor dimensions
  QLabel* Label1 = nullptr;  // maker's name
  QLabel* Label2 = nullptr;  // maker's notice
};

// The one instance, created hidden at start-up.
extern TForm3* Form3;
