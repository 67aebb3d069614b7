#pragma once

#include <QPixmap>
#include <QToolButton>

namespace kelvaro {

// A flat speed button: no frame until the pointer is over it, never focused, and one picture
// drawn at its own size, centred, and cut off where the button is smaller (a 32-pixel picture on a
// 20-pixel button loses its blank top and bottom rows). Pressed, the picture moves one pixel right
// and down.
class TSpeedButton final : public QToolButton {
  Q_OBJECT

 public:
  explicit TSpeedButton(QWidget* parent);

  void SetPicture(const QPixmap& picture);
  // Top-left corner of the picture while the button is up, in the button's coordinates.
  QPoint PicturePosition() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap Glyph;
};

}  // namespace kelvaro
