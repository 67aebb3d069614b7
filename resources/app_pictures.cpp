#include "app_pictures.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "app_fonts.h"

namespace kelvaro {

namespace {

constexpr int IconSize = 32;

// Resistor geometry, in pixel columns and rows of the 32 x 32 picture.
constexpr int CapWidth = 9;
constexpr int CapTop = 7;
constexpr int CapBottom = 23;
constexpr int MiddleTop = 9;
constexpr int MiddleBottom = 21;
constexpr int BandWidth = 3;

struct TBand {
  int Left;
  QRgb Colour;
};
constexpr TBand Bands[] = {
    {6, 0xFF9F0000},   // dark red, left cap
    {12, 0xFF000000},  // black
    {18, 0xFFFF0137},  // bright red
    {24, 0xFFC0C0C0},  // silver grey, right cap
};

constexpr QRgb WindowIconBody = 0xFFFFFFC0;
constexpr QRgb ReferenceIconBody = 0xFFEEEAB7;
constexpr QRgb Outline = 0xFF000000;

bool InsideResistor(int x, int y) {
  if (x < 0 || x >= IconSize) return false;
  const bool onCap = x < CapWidth || x >= IconSize - CapWidth;
  return onCap ? (y >= CapTop && y <= CapBottom) : (y >= MiddleTop && y <= MiddleBottom);
}

// A pixel of a shape is outline when one of its eight neighbours lies outside the shape.
template <typename TInside>
bool OnOutlineOf(const TInside& inside, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (!inside(x + dx, y + dy)) return true;
    }
  }
  return false;
}

QRgb ResistorPixel(int x, int y, QRgb body) {
  if (OnOutlineOf(InsideResistor, x, y)) return Outline;
  for (const TBand& band : Bands) {
    if (x >= band.Left && x < band.Left + BandWidth) return band.Colour;
  }
  return body;
}

// The resistor on a ground colour; a transparent ground gives the icon with its mask.
QImage DrawResistor(QRgb body, QRgb ground, QImage::Format format) {
  QImage image(IconSize, IconSize, format);
  for (int y = 0; y < IconSize; ++y) {
    for (int x = 0; x < IconSize; ++x) {
      image.setPixel(x, y, InsideResistor(x, y) ? ResistorPixel(x, y, body) : ground);
    }
  }
  return image;
}

// The networks icon's two resistors: the big one's look at 22 x 11 pixels, end caps of 5 x 11, a
// middle part of 12 x 7, and bands of 2 pixels, in the same colours.
constexpr int SmallWidth = 22;
constexpr int SmallCapWidth = 5;
constexpr int SmallHeight = 11;
constexpr int SmallMiddleInset = 2;  // rows between a cap's edge and the middle part's
constexpr int SmallBandWidth = 2;
constexpr int SmallBandLefts[] = {2, 7, 12, 17};  // from the resistor's left, colours as Bands
constexpr int SmallLeft = 5;
constexpr int SmallTops[] = {2, 19};  // the upper and the lower rung
constexpr int RailLeft = 2;
constexpr int RailRight = 29;
constexpr int LeadRow = 15;  // of the leads into the rails, at the middle of the 32 rows

bool InsideSmallResistor(int x, int y, int top) {
  const int column = x - SmallLeft;
  const int row = y - top;
  if (column < 0 || column >= SmallWidth || row < 0 || row >= SmallHeight) return false;
  const bool onCap = column < SmallCapWidth || column >= SmallWidth - SmallCapWidth;
  return onCap || (row >= SmallMiddleInset && row < SmallHeight - SmallMiddleInset);
}

// Light grey ground of the two 80 x 16 button pictures; also their transparent colour.
constexpr QRgb ButtonGround = 0xFFD6D6D6;
constexpr QSize WideButtonSize(80, 16);

// Colours from `ink` to `ground` in `steps` equal steps, `ink` first and `ground` left out: the
// edge shades that smoothed text leaves between the two.
QList<QRgb> ShadeRamp(QColor ink, QColor ground, int steps) {
  QList<QRgb> ramp;
  for (int i = 0; i < steps; ++i) {
    const auto mix = [&](int a, int b) { return a + (b - a) * i / steps; };
    ramp.append(qRgb(mix(ink.red(), ground.red()), mix(ink.green(), ground.green()),
                     mix(ink.blue(), ground.blue())));
  }
  return ramp;
}

// Reduces a smoothed drawing to its 16-colour palette, each pixel to its nearest entry.
QImage ToPalette(const QImage& drawing, const QList<QRgb>& palette) {
  Q_ASSERT(palette.size() <= 16);
  return drawing.convertToFormat(QImage::Format_Indexed8, palette,
                                 Qt::ThresholdDither | Qt::ColorOnly);
}

// Rows of pixels that `text` covers when drawn smoothed in `font`, counting those at least a
// quarter covered.
int DrawnHeight(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  QImage scratch(metrics.horizontalAdvance(text) + 4, metrics.height() + 4, QImage::Format_RGB32);
  scratch.fill(Qt::white);
  {
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(2, 2 + metrics.ascent(), text);
  }
  int top = scratch.height();
  int bottom = -1;
  for (int y = 0; y < scratch.height(); ++y) {
    for (int x = 0; x < scratch.width(); ++x) {
      if (qGray(scratch.pixel(x, y)) > 192) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return bottom - top + 1;
}

// The largest bold face of `family` whose drawn capitals stay within `capHeight` pixel rows.
// Without hinting, which would snap the capitals to fewer or more rows.
QFont BoldFontWithCapHeight(const QString& family, int capHeight) {
  QFont font(family);
  font.setBold(true);
  font.setHintingPreference(QFont::PreferNoHinting);
  int pixelSize = capHeight;
  for (int size = capHeight; size <= 3 * capHeight; ++size) {
    font.setPixelSize(size);
    if (DrawnHeight(font, QStringLiteral("HELP")) > capHeight) break;
    pixelSize = size;
  }
  font.setPixelSize(pixelSize);
  return font;
}

QImage NewWideButtonDrawing() {
  QImage drawing(WideButtonSize, QImage::Format_RGB32);
  drawing.fill(ButtonGround);
  return drawing;
}

}  // namespace

QImage DrawWindowIcon() { return DrawResistor(WindowIconBody, 0x00000000, QImage::Format_ARGB32); }

QImage DrawReferenceIcon() {
  return DrawResistor(ReferenceIconBody, 0x00000000, QImage::Format_ARGB32);
}

QImage DrawNetworksIcon() {
  QImage image(IconSize, IconSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QRgb wire = Outline;
  for (const int top : SmallTops) {
    const int middle = top + SmallHeight / 2;
    const auto inside = [top](int x, int y) { return InsideSmallResistor(x, y, top); };
    for (int y = top; y < top + SmallHeight; ++y) {
      for (int x = SmallLeft; x < SmallLeft + SmallWidth; ++x) {
        if (!inside(x, y)) continue;
        QRgb colour = WindowIconBody;
        for (std::size_t band = 0; band < std::size(Bands); ++band) {
          const int left = SmallLeft + SmallBandLefts[band];
          if (x >= left && x < left + SmallBandWidth) colour = Bands[band].Colour;
        }
        image.setPixel(x, y, OnOutlineOf(inside, x, y) ? Outline : colour);
      }
    }
    // The rung's leads from the rails to the resistor's ends.
    for (int x = RailLeft; x < SmallLeft; ++x) image.setPixel(x, middle, wire);
    for (int x = SmallLeft + SmallWidth; x <= RailRight; ++x) image.setPixel(x, middle, wire);
  }
  const int railTop = SmallTops[0] + SmallHeight / 2;
  const int railBottom = SmallTops[1] + SmallHeight / 2;
  for (int y = railTop; y <= railBottom; ++y) {
    image.setPixel(RailLeft, y, wire);
    image.setPixel(RailRight, y, wire);
  }
  for (int x = 0; x < RailLeft; ++x) image.setPixel(x, LeadRow, wire);
  for (int x = RailRight + 1; x < IconSize; ++x) image.setPixel(x, LeadRow, wire);
  return image;
}

QImage DrawCalculatePicture() {
  return DrawResistor(WindowIconBody, 0xFFFFFFFF, QImage::Format_RGB32);
}

QImage DrawHelpPicture() {
  constexpr int LetterHeight = 11;
  constexpr int Baseline = 13;
  const QColor green(0x00C600);
  const QColor black(Qt::black);
  const QColor darkGrey(0x848284);

  QImage drawing = NewWideButtonDrawing();
  {
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont font = BoldFontWithCapHeight(TahomaFamily(), LetterHeight);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QString word = QStringLiteral("HELP");
    const int wordWidth = metrics.horizontalAdvance(word);
    const int markWidth = metrics.horizontalAdvance(QLatin1Char('?'));
    int x = (WideButtonSize.width() - wordWidth - markWidth - 2) / 2;
    painter.setPen(green);
    painter.drawText(x, Baseline, word);
    x += wordWidth + 2;
    // The question mark in black over a dark grey shadow one pixel to the lower right.
    painter.setPen(darkGrey);
    painter.drawText(x + 1, Baseline + 1, QStringLiteral("?"));
    painter.setPen(black);
    painter.drawText(x, Baseline, QStringLiteral("?"));
  }
  QList<QRgb> palette = ShadeRamp(green, QColor(ButtonGround), 7);
  palette += ShadeRamp(black, QColor(ButtonGround), 7);
  palette.append(darkGrey.rgb());
  palette.append(ButtonGround);
  return ToPalette(drawing, palette);
}

QImage DrawMakerMarkPicture() {
  constexpr int LetterHeight = 10;
  constexpr int Baseline = 13;
  const QColor yellow(0xFFFF00);

  QImage drawing = NewWideButtonDrawing();
  {
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = BoldFontWithCapHeight(TahomaFamily(), LetterHeight);
    font.setItalic(true);
    painter.setFont(font);
    const QString mark = QStringLiteral("Kelvaro");
    const int markWidth = QFontMetrics(font).horizontalAdvance(mark);
    painter.setPen(yellow);
    painter.drawText((WideButtonSize.width() - markWidth) / 2, Baseline, mark);
  }
  QList<QRgb> palette = ShadeRamp(yellow, QColor(ButtonGround), 15);
  palette.append(ButtonGround);
  return ToPalette(drawing, palette);
}

QPixmap ButtonPixmap(const QImage& picture) {
  QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparentColour = keyed.pixel(0, keyed.height() - 1);
  for (int y = 0; y < keyed.height(); ++y) {
    QRgb* const row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x) {
      if (row[x] == transparentColour) row[x] = 0x00000000;
    }
  }
  return QPixmap::fromImage(keyed);
}

}  // namespace kelvaro
