#include "resistor_reference_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

#include "app_fonts.h"

namespace kelvaro {

const std::array<TStandardValuesRow, 3> StandardValuesRows = {{
    {"E6", {"10", "-", "-", "-", "15", "-", "-", "-", "22", "-", "-", "-",
            "33", "-", "-", "-", "47", "-", "-", "-", "68", "-", "-", "-"}},
    {"E12", {"10", "-", "12", "-", "15", "-", "18", "-", "22", "-", "27", "-",
             "33", "-", "39", "-", "47", "-", "56", "-", "68", "-", "82", "-"}},
    {"E24", {"10", "11", "12", "13", "15", "16", "18", "20", "22", "24", "27", "30",
             "33", "36", "39", "43", "47", "51", "56", "62", "68", "75", "82", "91"}},
}};

const std::array<TColourCodeRow, 12> ColourCodeRows = {{
    {"Black", 0xFF000000, "0", "-"},
    {"Brown", 0xFF9C3000, "1", "1%"},
    {"Red", 0xFFFF0000, "2", "2%"},
    {"Orange", 0xFFFF6500, "3", "-"},
    {"Yellow", 0xFFFFFF00, "4", "-"},
    {"Green", 0xFF008200, "5", "0.5%"},
    {"Blue", 0xFF0000FF, "6", "0.25%"},
    {"Violet", 0xFF840084, "7", "0.10%"},
    {"Grey", 0xFF848284, "8", "0.05%"},
    {"White", 0xFFFFFFFF, "9", "-"},
    {"Gold", 0xFFFFCF00, "-", "5%"},
    {"Silver", 0xFFC6C3C6, "-", "10%"},
}};

const std::array<TSampleRow, 14> SampleRows = {{
    {"106", "10M"},
    {"475", "4.7M"},
    {"105", "1M"},
    {"104", "100K"},
    {"273", "27K"},
    {"103", "10K"},
    {"102", "1K"},
    {"391", "390"},
    {"101", "100"},
    {"100", "10"},
    {"4R7", "4.7"},
    {"1R0", "1"},
    {"R47", "0.47"},
    {"R10", "0.10"},
}};

std::optional<std::array<QRgb, 3>> SampleBands(const TSampleRow& sample) {
  if (std::strlen(sample.Code) != 3) return std::nullopt;
  std::array<QRgb, 3> bands{};
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const char digit = sample.Code[i];
    if (digit < '0' || digit > '9') return std::nullopt;
    bands[i] = ColourCodeRows[static_cast<std::size_t>(digit - '0')].Swatch;
  }
  return bands;
}

// --- Standard values ---

TSpreadsheetGrid StandardValuesGrid() {
  std::vector<int> columns = {24, 4};
  columns.insert(columns.end(), StandardValueColumns, 16);
  return TSpreadsheetGrid({0, 0}, columns, std::vector<TRowSpec>(4, {13}));
}

std::vector<TCellText> StandardValuesTexts() {
  constexpr int FirstValueColumn = 2;
  constexpr int UnitColumn = FirstValueColumn + 7;  // above the eighth value
  // The heading runs over every column up to and including the unit mark's, so the heading row
  // has no vertical lines left of the mark.
  std::vector<TCellText> texts = {
      {0, 0, "Standard Decode Values", TAlign::Left, TCellStyle::Heading, UnitColumn + 1},
      {0, UnitColumn, "[Ω]", TAlign::Centre, TCellStyle::Heading},
  };
  for (std::size_t r = 0; r < StandardValuesRows.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    texts.push_back({row, 0, StandardValuesRows[r].Label, TAlign::Left});
    for (int v = 0; v < StandardValueColumns; ++v) {
      texts.push_back({row, FirstValueColumn + v,
                       StandardValuesRows[r].Values[static_cast<std::size_t>(v)], TAlign::Right});
    }
  }
  return texts;
}

QImage DrawStandardValuesPicture() {
  QImage picture = NewSpreadsheetPicture(StandardValuesSize);
  TSpreadsheetPainter painter(&picture);
  const TSpreadsheetGrid grid = StandardValuesGrid();
  painter.DrawGrid(grid);
  painter.DrawTexts(grid, StandardValuesTexts());
  return picture;
}

// --- Colour code ---

namespace {

const std::vector<TRowSpec> ColourCodeRowSpecs() {
  std::vector<TRowSpec> rows = {{11, TRowRule::Double}, {11, TRowRule::Double}};
  rows.insert(rows.end(), SampleRows.size(), {11});
  return rows;
}

// The bar between the tables, from left to right: highlight, shadow, then mid greys.
constexpr std::array<QRgb, ColourCodeBarWidth> BarShades = {
    0xFFE7E7E7, 0xFF9C9A9C, 0xFFB5B2B5, 0xFFBDBABD, 0xFFC6C3C6, 0xFFCECBCE,
};

}  // namespace

TSpreadsheetGrid ColourTableGrid() {
  // name, swatch (41 px with its grid lines), digit, tolerance, two empty columns up to the bar
  return TSpreadsheetGrid({0, 0}, {45, 40, 13, 41, 18, 19}, ColourCodeRowSpecs());
}

TSpreadsheetGrid SamplesGrid() {
  // code, band, gap, band, gap, band (18 px each with their lines), value, unit
  return TSpreadsheetGrid({ColourCodeBarLeft + ColourCodeBarWidth, 0},
                          {27, 17, 1, 17, 1, 17, 32, 22}, ColourCodeRowSpecs());
}

std::vector<TCellText> ColourTableTexts() {
  std::vector<TCellText> texts = {
      {0, 0, "Resistor Color Code", TAlign::Left, TCellStyle::Heading, 6},
      {1, 0, "color", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 3, "tolerance +/-", TAlign::Left, TCellStyle::ColumnHeading, 3},
  };
  for (std::size_t r = 0; r < ColourCodeRows.size(); ++r) {
    const int row = ColourCodeFirstDataRow + static_cast<int>(r);
    texts.push_back({row, 0, ColourCodeRows[r].Name, TAlign::Left});
    texts.push_back({row, 2, ColourCodeRows[r].Digit, TAlign::Right});
    texts.push_back({row, 3, ColourCodeRows[r].Tolerance, TAlign::Right});
  }
  return texts;
}

std::vector<TCellText> SamplesTexts() {
  std::vector<TCellText> texts = {
      {0, 0, "Samples", TAlign::Left, TCellStyle::Heading, 8},
      // "code" runs on into the empty heading cell of the first band.
      {1, 0, "code", TAlign::Left, TCellStyle::ColumnHeading, 2},
      {1, 6, "value", TAlign::Left, TCellStyle::ColumnHeading},
  };
  for (std::size_t r = 0; r < SampleRows.size(); ++r) {
    const int row = ColourCodeFirstDataRow + static_cast<int>(r);
    texts.push_back({row, 0, SampleRows[r].Code, TAlign::Right});
    texts.push_back({row, 6, SampleRows[r].Value, TAlign::Right});
    texts.push_back({row, 7, SampleUnit, TAlign::Left});
  }
  return texts;
}

QImage DrawColourCodePicture() {
  QImage picture = NewSpreadsheetPicture(ColourCodeSize);
  TSpreadsheetPainter painter(&picture);

  const TSpreadsheetGrid colours = ColourTableGrid();
  painter.DrawGrid(colours);
  for (std::size_t r = 0; r < ColourCodeRows.size(); ++r) {
    painter.FillCell(colours, ColourCodeFirstDataRow + static_cast<int>(r), SwatchColumn,
                     QColor(ColourCodeRows[r].Swatch));
  }
  painter.DrawTexts(colours, ColourTableTexts());

  const TSpreadsheetGrid samples = SamplesGrid();
  painter.DrawGrid(samples);
  for (std::size_t r = 0; r < SampleRows.size(); ++r) {
    const auto bands = SampleBands(SampleRows[r]);
    if (!bands) continue;
    for (std::size_t b = 0; b < bands->size(); ++b) {
      painter.FillCell(samples, ColourCodeFirstDataRow + static_cast<int>(r), BandColumns[b],
                       QColor((*bands)[b]));
    }
  }
  painter.DrawTexts(samples, SamplesTexts());

  for (int i = 0; i < ColourCodeBarWidth; ++i) {
    painter.FillRect(QRect(ColourCodeBarLeft + i, 0, 1, ColourCodeSize.height()),
                     QColor(BarShades[static_cast<std::size_t>(i)]));
  }
  return picture;
}

// --- Series and parallel sketch ---

namespace {

constexpr QRgb SketchInk = 0xFF000000;
constexpr QRgb ZigzagGrey = 0xFF737373;
constexpr QRgb BranchEdgeGrey = 0xFFD6D6D6;  // the lighter edges of a branch line
constexpr int ZigzagHalfHeight = 4;          // 8 pixel rows: centre - 4 .. centre + 3

// A resistor zigzag from column `left` to `right` across the wire at row `y`, smoothed, so that
// its mid grey gets lighter grey edges.
void DrawZigzag(QPainter& painter, int left, int right, int y) {
  QPolygonF line;
  line << QPointF(left + 0.5, y + 0.5);
  const int teeth = 4;
  const double step = (right - left) / static_cast<double>(teeth + 1);
  for (int i = 1; i <= teeth; ++i) {
    const double top = y - ZigzagHalfHeight + 0.5;
    const double bottom = y + ZigzagHalfHeight - 0.5;
    line << QPointF(left + 0.5 + step * i, i % 2 ? top : bottom);
  }
  line << QPointF(right + 0.5, y + 0.5);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor(ZigzagGrey), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
  painter.drawPolyline(line);
  painter.restore();
}

void Wire(QPainter& painter, int x0, int x1, int y) {
  painter.fillRect(QRect(x0, y, x1 - x0 + 1, 1), QColor(SketchInk));
}

// A wire from column `x0` to `x1` with zigzags in it: the wire stops where a zigzag begins and
// resumes after it. The zigzags are given from left to right as their first and last columns.
void WireWithResistors(QPainter& painter, int x0, int x1, int y,
                       std::initializer_list<std::pair<int, int>> zigzags) {
  int from = x0;
  for (const auto& [left, right] : zigzags) {
    Wire(painter, from, left - 1, y);
    DrawZigzag(painter, left, right, y);
    from = right + 1;
  }
  Wire(painter, from, x1, y);
}

// A vertical branch line, mid grey with lighter edges.
void BranchLine(QPainter& painter, int x, int y0, int y1) {
  painter.fillRect(QRect(x, y0, 1, y1 - y0 + 1), QColor(ZigzagGrey));
  painter.fillRect(QRect(x - 1, y0 + 1, 1, y1 - y0 - 1), QColor(BranchEdgeGrey));
  painter.fillRect(QRect(x + 1, y0 + 1, 1, y1 - y0 - 1), QColor(BranchEdgeGrey));
}

void JunctionDot(QPainter& painter, int x, int y) {
  painter.fillRect(QRect(x - 1, y - 1, 3, 3), QColor(SketchInk));
}

// The columns a letter inks, relative to its pen position, as the unsmoothed face draws it;
// empty for a letter without ink.
std::optional<std::pair<int, int>> InkColumns(const QFont& font, QChar letter) {
  const QFontMetrics metrics(font);
  const int margin = metrics.height();
  QImage scratch(metrics.horizontalAdvance(letter) + 2 * margin, 2 * margin + metrics.height(),
                 QImage::Format_RGB32);
  scratch.fill(Qt::white);
  {
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.setPen(QColor(SketchInk));
    painter.drawText(margin, margin + metrics.ascent(), QString(letter));
  }
  std::optional<std::pair<int, int>> columns;
  for (int x = 0; x < scratch.width(); ++x) {
    for (int y = 0; y < scratch.height(); ++y) {
      if (scratch.pixel(x, y) == 0xFFFFFFFF) continue;
      columns = columns ? std::pair(columns->first, x - margin) : std::pair(x - margin, x - margin);
      break;
    }
  }
  return columns;
}

// A word whose letters fill the rows `top` to `bottom`, from column `left`: the largest size of
// the unsmoothed face whose letters fit those rows. Each letter stands at its advance from the
// one before, moved right where needed to keep a blank column between their inks: at this size
// the face lets some pairs touch ("el" of "Parallel").
void Word(QPainter& painter, int left, int top, int bottom, const char* word) {
  const QString text = QString::fromUtf8(word);
  QFont font = TahomaFont(bottom - top + 1);
  font.setStyleStrategy(QFont::NoAntialias);
  for (int size = bottom - top + 1; size < 3 * (bottom - top + 1); ++size) {
    QFont larger = font;
    larger.setPixelSize(size + 1);
    if (QFontMetrics(larger).tightBoundingRect(text).height() > bottom - top + 1) break;
    font = larger;
  }
  const QFontMetrics metrics(font);
  const QRect ink = metrics.tightBoundingRect(text);
  const int baseline = top - ink.top();
  painter.setFont(font);
  int pen = left - ink.left();
  std::optional<int> previousInkRight;
  for (const QChar letter : text) {
    const auto columns = InkColumns(font, letter);
    if (columns && previousInkRight) pen = std::max(pen, *previousInkRight + 2 - columns->first);
    painter.drawText(pen, baseline, QString(letter));
    if (columns) previousInkRight = pen + columns->second;
    pen += metrics.horizontalAdvance(letter);
  }
}

// 256 greys, black first.
QList<QRgb> GreyPalette() {
  QList<QRgb> palette;
  for (int level = 0; level < 256; ++level) palette.append(qRgb(level, level, level));
  return palette;
}

}  // namespace

QImage DrawSeriesParallelPicture() {
  QImage drawing(SeriesParallelSize, QImage::Format_RGB32);
  drawing.fill(Qt::white);
  {
    QPainter painter(&drawing);
    painter.setPen(QColor(SketchInk));
    Word(painter, 23, 3, 11, SeriesWord);
    WireWithResistors(painter, 6, 80, 19, {{23, 35}, {51, 63}});

    constexpr int LeftNode = 17;
    constexpr int RightNode = 62;
    constexpr int UpperBranch = 42;
    constexpr int LowerBranch = 65;
    constexpr int Feed = 53;
    BranchLine(painter, LeftNode, UpperBranch, LowerBranch);
    BranchLine(painter, RightNode, UpperBranch, LowerBranch);
    WireWithResistors(painter, LeftNode, RightNode, UpperBranch, {{34, 46}});
    WireWithResistors(painter, LeftNode, RightNode, LowerBranch, {{34, 46}});
    Wire(painter, 6, LeftNode, Feed);
    Wire(painter, RightNode, 80, Feed);
    JunctionDot(painter, LeftNode, Feed);
    JunctionDot(painter, RightNode, Feed);
    Word(painter, 20, 70, 78, ParallelWord);
  }
  return drawing.convertToFormat(QImage::Format_Indexed8, GreyPalette(),
                                 Qt::ThresholdDither | Qt::ColorOnly);
}

}  // namespace kelvaro
