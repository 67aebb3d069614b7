#pragma once

#include <QMenu>
#include <QPoint>

namespace kelvaro {

// A popup menu whose items are chosen with the left mouse button only; it opens with its top
// right corner at the pointer.
class TPopupMenu final : public QMenu {
  Q_OBJECT

 public:
  explicit TPopupMenu(QWidget* parent);

  // Opens the menu; `pointer` in screen coordinates. The platform keeps it on the screen.
  void Popup(const QPoint& pointer);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kelvaro
