#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "layout_scale.h"

namespace kelvaro {

// The frame shared by the three reference windows: caption "Reference", the reference icon, the
// button-face background, the window font, the first place and size, and the area that holds the
// controls. Positions and sizes are in pixels as laid out at 96 dots per inch.

// The two one-line labels at the lower right of the first two windows: the notice above the name.
inline constexpr char MakerNotice[] = "Copyright (C)";
inline constexpr char MakerName[] = "Kelvaro";

struct TReferenceWindowSettings {
  QPoint Position;      // screen position of the window's top-left corner
  QSize ClientSize;     // client area as first shown
  QSize ContentExtent;  // extent of the controls, from the client area's top-left corner
  bool Scaled;          // rescaled to the screen's text size, with scroll bars when it outgrows
                        // the client area; otherwise fixed, cut off when the window shrinks
  QString FontFamily;
  int FontPixelHeight;  // character height at 96 dots per inch
};

class TReferenceLayout {
 public:
  // Sets up `window` as its settings say; the controls added next are placed on its content area.
  TReferenceLayout(QWidget* window, const TReferenceWindowSettings& settings);

  // A picture control: `picture` at natural size on the control's top-left corner, the window's
  // background showing where the control is larger than the picture.
  QLabel* AddPicture(const char* name, const QImage& picture, const QRect& control) const;

  // A one-line label in the window font that sizes itself to its text, opaque in the background.
  QLabel* AddLabel(const char* name, const QString& text, const QPoint& topLeft) const;

 private:
  QWidget* Content;
  TLayoutScale Scale;
};

}  // namespace kelvaro
