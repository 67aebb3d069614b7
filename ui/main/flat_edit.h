#pragma once

#include <QLineEdit>

namespace kelvaro {

// A one-line edit box with a flat single-line border: one pixel in the window-text colour instead
// of the style's sunken or rounded frame.
class TFlatEdit final : public QLineEdit {
  Q_OBJECT

 public:
  explicit TFlatEdit(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kelvaro
