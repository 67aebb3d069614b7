#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <array>

namespace kelvaro {

// The Japanese guide picture of the third reference window: the client area of the calculator's
// main window during an example calculation (100 ohms, 5 %, 318 results), its texts in Japanese.
// The top band holds the inputs on two lines, the grid shows its heading row, four rows and the
// top edge of a fifth, and the status bar shows the result count and "完了".

inline constexpr QSize JapaneseGuideSize(374, 151);
inline constexpr QRgb GuideButtonFace = 0xFFD6D3CE;
inline constexpr QRgb GuideWhite = 0xFFFFFFFF;
inline constexpr QRgb GuidePink = 0xFFFFDFDE;
inline constexpr QRgb GuideInk = 0xFF000000;

// Geometry, in pixels of the picture.
inline constexpr QRect GuideValueField(94, 4, 65, 19);       // x 94..158, y 4..22
inline constexpr QRect GuideToleranceField(94, 24, 41, 19);  // x 94..134, y 24..42
inline constexpr QRect GuideGridFrame(0, 49, 374, 78);       // y 49..126, one-pixel black frame
inline constexpr QRect GuideScrollBar(356, 50, 17, 76);      // inside the frame at the right
inline constexpr QPoint GuideResistorPicture(199, 5);        // 32 x 17, the calculate picture
inline constexpr int GuideStatusTop = 128;
inline constexpr int GuideStatusFirstPanelWidth = 100;
inline constexpr std::array<int, 5> GuideColumnWidths = {90, 55, 67, 62, 60};
inline constexpr int GuideRowHeight = 13;  // and a grid line below each row

enum class TGuideFace { Gothic, Sans };

// A text of the band or the status bar; `Left` is its left edge, `CentreY` the row its line of
// text is centred on.
struct TGuideLabel {
  int Left;
  int CentreY;
  const char* Text;
  TGuideFace Face;
};
extern const std::array<TGuideLabel, 12> GuideLabels;

// Radio buttons: circle of 12 px at `Left`, centred on `CentreY`.
struct TGuideRadio {
  int Left;
  int CentreY;
  bool Selected;
};
extern const std::array<TGuideRadio, 2> GuideRadios;

// The grid: the heading row, then the rows below it; a row without texts shows only its colours.
extern const std::array<const char*, 5> GuideHeadings;
struct TGuideGridRow {
  std::array<const char*, 5> Cells;
  std::array<bool, 5> Pink;
};
extern const std::array<TGuideGridRow, 5> GuideGridRows;

// Left edge of a grid column's content and top of a grid row's content (row 0 is the heading).
int GuideColumnLeft(int column);
int GuideRowTop(int row);

QImage DrawJapaneseGuidePicture();

}  // namespace kelvaro
