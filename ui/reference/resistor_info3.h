#pragma once

#include <QLabel>
#include <QWidget>

// Third reference window ("Guide in Japanese"): one picture of the calculator's main window with
// its parts labelled in Japanese. It does not scroll: a smaller window cuts the picture off.
class TForm4 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;  // Japanese guide
};

// The one instance, created hidden at start-up.
extern TForm4* Form4;
