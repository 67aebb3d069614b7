#include "guide_picture.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "app_fonts.h"
#include "app_pictures.h"

namespace kelvaro {

const std::array<TGuideLabel, 12> GuideLabels = {{
    {30, 13, "抵抗値", TGuideFace::Gothic},
    {GuideValueField.left() + 3, 13, "100", TGuideFace::Sans},
    {162, 13, "Ω", TGuideFace::Sans},
    {291, 13, "ヘルプ", TGuideFace::Gothic},
    {31, 33, "誤差", TGuideFace::Gothic},
    {66, 33, "+/-", TGuideFace::Sans},
    {GuideToleranceField.left() + 3, 33, "5", TGuideFace::Sans},
    {138, 33, "%", TGuideFace::Sans},
    {181, 33, "1-10M Ω", TGuideFace::Sans},
    {263, 33, "0.01-100K Ω", TGuideFace::Sans},
    {4, GuideStatusTop + 10, "318", TGuideFace::Sans},
    {GuideStatusFirstPanelWidth + 6, GuideStatusTop + 10, "完了", TGuideFace::Gothic},
}};

const std::array<TGuideRadio, 2> GuideRadios = {{{165, 33, true}, {247, 33, false}}};

const std::array<const char*, 5> GuideHeadings = {"合成抵抗 A.B", "系列", "並列 直列", "値 A",
                                                  "値 B"};

const std::array<TGuideGridRow, 5> GuideGridRows = {{
    {{"99.9998780489292", "E24", "parallel", "100", "82000000"},
     {false, false, false, false, false}},
    {{"99.9998901100109", "E24", "parallel", "100", "91000000"},
     {false, false, false, false, false}},
    {{"100", "E6", "single", "100", "-"}, {true, true, true, false, true}},
    {{"100", "E12", "series", "18", "82"}, {true, false, false, false, false}},
    {{"", "", "", "", ""}, {true, false, true, false, true}},
}};

namespace {

constexpr QRgb Silver = 0xFFC0C0C0;
constexpr QRgb Shadow = 0xFF848284;
constexpr QRgb DarkShadow = 0xFF424142;
constexpr QRgb Highlight = 0xFFFFFFFF;
constexpr QRgb ScrollTrack = 0xFFEFEBE7;
constexpr double ThumbPosition = 2.0 / 3.0;  // of the track

QFont GuideFont(TGuideFace face) {
  QFont font =
      face == TGuideFace::Gothic ? AppFont(GothicFamily(), GothicFontPixelHeight) : WindowFont();
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

class TGuidePainter {
 public:
  explicit TGuidePainter(QImage* picture) : Painter(picture) {
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setRenderHint(QPainter::TextAntialiasing, false);
  }

  void Fill(const QRect& rect, QRgb colour) { Painter.fillRect(rect, QColor(colour)); }

  // One-pixel frame on the rectangle's outermost pixels.
  void Frame(const QRect& rect, QRgb colour) {
    Fill(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    Fill(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    Fill(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    Fill(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
  }

  // A raised (or, with the colours swapped, sunken) edge: `light` on the top and left.
  void Edge(const QRect& rect, QRgb light, QRgb dark) {
    Fill(QRect(rect.left(), rect.top(), rect.width(), 1), light);
    Fill(QRect(rect.left(), rect.top(), 1, rect.height()), light);
    Fill(QRect(rect.left(), rect.bottom(), rect.width(), 1), dark);
    Fill(QRect(rect.right(), rect.top(), 1, rect.height()), dark);
  }

  void RaisedButton(const QRect& rect) {
    Fill(rect, GuideButtonFace);
    Edge(rect, Highlight, DarkShadow);
    Edge(rect.adjusted(1, 1, -1, -1), GuideButtonFace, Shadow);
  }

  void Text(int left, int centreY, const QString& text, TGuideFace face, const QRect& clip) {
    const QFont font = GuideFont(face);
    const QFontMetrics metrics(font);
    Painter.save();
    Painter.setClipRect(clip);
    Painter.setFont(font);
    Painter.setPen(QColor(GuideInk));
    const int top = centreY - metrics.height() / 2;
    Painter.drawText(left, top + metrics.ascent(), text);
    Painter.restore();
  }

  // A small arrow of black pixels pointing up or down, centred on `centre`.
  void Arrow(QPoint centre, bool up) {
    for (int i = 0; i < 4; ++i) {
      const int y = up ? centre.y() - 2 + i : centre.y() + 1 - i;
      Fill(QRect(centre.x() - i, y, 2 * i + 1, 1), GuideInk);
    }
  }

  void RadioButton(const TGuideRadio& radio) {
    const QRect circle(radio.Left, radio.CentreY - 6, 12, 12);
    Painter.setPen(QColor(Shadow));
    Painter.setBrush(QColor(GuideWhite));
    Painter.drawEllipse(circle.adjusted(0, 0, -1, -1));
    if (radio.Selected) Fill(QRect(circle.center() - QPoint(1, 1), QSize(4, 4)), GuideInk);
    Painter.setBrush(Qt::NoBrush);
  }

  void ResistorPicture() {
    constexpr int FirstRow = 7;  // the resistor's rows of the 32 x 32 calculate picture
    constexpr int Rows = 17;
    const QImage resistor = ButtonPixmap(DrawCalculatePicture()).toImage();
    Painter.drawImage(GuideResistorPicture, resistor.copy(0, FirstRow, resistor.width(), Rows));
  }

 private:
  QPainter Painter;
};

void DrawTopBand(TGuidePainter& painter) {
  for (const QRect& field : {GuideValueField, GuideToleranceField}) {
    painter.Fill(field, GuideWhite);
    painter.Frame(field, GuideInk);
  }
  painter.ResistorPicture();
  for (const TGuideRadio& radio : GuideRadios) painter.RadioButton(radio);
}

void DrawGrid(TGuidePainter& painter) {
  const QRect inside = GuideGridFrame.adjusted(1, 1, -1, -1);
  painter.Fill(inside, GuideWhite);
  painter.Frame(GuideGridFrame, GuideInk);
  const int rows = static_cast<int>(GuideGridRows.size()) + 1;
  for (int row = 0; row < rows; ++row) {
    const int top = GuideRowTop(row);
    const bool heading = row == 0;
    for (int column = 0; column < static_cast<int>(GuideColumnWidths.size()); ++column) {
      const QRect cell(GuideColumnLeft(column), top,
                       GuideColumnWidths[static_cast<std::size_t>(column)], GuideRowHeight);
      const QRect visible = cell.intersected(inside);
      const auto index = static_cast<std::size_t>(column);
      QRgb fill = GuideWhite;
      if (heading)
        fill = GuideButtonFace;
      else if (GuideGridRows[static_cast<std::size_t>(row - 1)].Pink[index])
        fill = GuidePink;
      painter.Fill(visible, fill);
      // Each cell's grid lines lie to its right and below it; black in the heading row.
      const QRgb line = heading ? GuideInk : Silver;
      painter.Fill(QRect(cell.right() + 1, top, 1, GuideRowHeight + 1).intersected(inside), line);
      painter.Fill(QRect(cell.left(), cell.bottom() + 1, cell.width(), 1).intersected(inside),
                   line);
      const QString text = QString::fromUtf8(
          heading ? GuideHeadings[index]
                  : GuideGridRows[static_cast<std::size_t>(row - 1)].Cells[index]);
      if (text.isEmpty()) continue;
      // Cell texts stand 2 pixels right of the cell's corner and 2 pixels below it, clipped to
      // the cell; the taller Japanese headings stand 1 pixel below it.
      const TGuideFace face = heading ? TGuideFace::Gothic : TGuideFace::Sans;
      const QFontMetrics metrics(GuideFont(face));
      const int down = heading ? 1 : 2;
      painter.Text(cell.left() + 2, cell.top() + down + metrics.height() / 2, text, face, visible);
    }
  }
}

void DrawScrollBar(TGuidePainter& painter) {
  const QRect bar = GuideScrollBar;
  const int button = bar.width();
  painter.Fill(bar, ScrollTrack);
  const QRect upButton(bar.left(), bar.top(), button, button);
  const QRect downButton(bar.left(), bar.bottom() - button + 1, button, button);
  painter.RaisedButton(upButton);
  painter.RaisedButton(downButton);
  painter.Arrow(upButton.center(), true);
  painter.Arrow(downButton.center(), false);
  constexpr int ThumbHeight = 10;
  const int trackTop = upButton.bottom() + 1;
  const int trackLength = downButton.top() - trackTop;
  const int thumbTop = trackTop + static_cast<int>((trackLength - ThumbHeight) * ThumbPosition);
  painter.RaisedButton(QRect(bar.left(), thumbTop, button, ThumbHeight));
}

void DrawStatusBar(TGuidePainter& painter) {
  constexpr int Height = 19;
  const int top = GuideStatusTop + 1;
  const QRect first(0, top, GuideStatusFirstPanelWidth, Height);
  const QRect second(GuideStatusFirstPanelWidth + 2, top,
                     JapaneseGuideSize.width() - GuideStatusFirstPanelWidth - 2, Height);
  painter.Edge(first, Shadow, Highlight);
  painter.Edge(second, Shadow, Highlight);
  // Size grip in the lower right corner: three ridges, each a highlight and two shadow diagonals.
  const int right = JapaneseGuideSize.width() - 2;
  const int bottom = top + Height - 2;
  for (int ridge = 0; ridge < 3; ++ridge) {
    for (int line = 0; line < 3; ++line) {
      const int offset = 4 * ridge + line + 1;
      const QRgb colour = line == 0 ? Highlight : Shadow;
      for (int i = 0; i <= offset; ++i)
        painter.Fill(QRect(right - offset + i, bottom - i, 1, 1), colour);
    }
  }
}

}  // namespace

int GuideColumnLeft(int column) {
  int left = GuideGridFrame.left() + 1;
  for (int c = 0; c < column; ++c) left += GuideColumnWidths[static_cast<std::size_t>(c)] + 1;
  return left;
}

int GuideRowTop(int row) { return GuideGridFrame.top() + 1 + row * (GuideRowHeight + 1); }

QImage DrawJapaneseGuidePicture() {
  QImage picture(JapaneseGuideSize, QImage::Format_RGB32);
  picture.fill(GuideButtonFace);
  {
    TGuidePainter painter(&picture);
    DrawTopBand(painter);
    DrawGrid(painter);
    DrawScrollBar(painter);
    DrawStatusBar(painter);
    const QRect whole(QPoint(0, 0), JapaneseGuideSize);
    for (const TGuideLabel& label : GuideLabels) {
      painter.Text(label.Left, label.CentreY, QString::fromUtf8(label.Text), label.Face, whole);
    }
  }
  return picture;
}

}  // namespace kelvaro
