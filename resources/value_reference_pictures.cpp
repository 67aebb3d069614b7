#include "value_reference_pictures.h"

#include <QColor>
#include <QRect>

namespace kelvaro {

const std::array<TValueCodeRow, 9> ValueCodeRows = {{
    {"106", "10MΩ", "10uF", "", ""},
    {"105", "1MΩ", "1uF", "", "1H"},
    {"104", "100KΩ", "0.1uF", "100nF", "100mH"},
    {"103", "10KΩ", "0.01uF", "10nF", "10mH"},
    {"102", "1KΩ", "1000pF", "1nF", "1mH"},
    {"101", "100Ω", "100pF", "", "100uH"},
    {"100", "10Ω", "10pF", "", "10uH"},
    {"1R0", "1Ω", "1pF", "", "1uH"},
    {"R10", "0.1Ω", "0.1pF", "", "0.1uH"},
}};

const std::array<TToleranceCodeRow, 10> ToleranceCodeRows = {{
    {"B", "", "±0.01pF", ""},
    {"C", "", "±0.25pF", ""},
    {"D", "±0.5%", "±0.5pF", ""},
    {"F", "±1%", "±1pF", "±1%"},
    {"G", "±2%", "±2%", "±2%"},
    {"J", "±5%", "±5%", "±5%"},
    {"K", "±10%", "±10%", "±10%"},
    {"M", "±20%", "±20%", "±20%"},
    {"P", "", "+100%,-0%", ""},
    {"Z", "", "+80%,-20%", ""},
}};

const std::array<TResistorDimensionsRow, 8> ResistorDimensionsRows = {{
    {"0603", "0.05W", "1/20W", "15V", "25V"},
    {"1005", "0.063W", "1/16W", "25V", "50V"},
    {"1608", "0.063W", "1/16W", "75V", "50V"},
    {"2012", "0.1W", "1/10W", "100V", "150V"},
    {"3216", "0.125W", "1/8W", "150V", "200V"},
    {"3226", "0.25W", "1/4W", "200V", "200V"},
    {"5025", "0.5W", "1/2W", "200V", "200V"},
    {"6432", "1W", "1/1W", "200V", "200V"},
}};

namespace {

constexpr int CodeRowHeight = 12;
constexpr int GridTop = 1;  // below the line along the top edge

std::vector<TRowSpec> CodeRowSpecs(std::size_t dataRows) {
  std::vector<TRowSpec> rows = {{CodeRowHeight, TRowRule::Double},
                                {CodeRowHeight, TRowRule::Double}};
  rows.insert(rows.end(), dataRows, {CodeRowHeight});
  return rows;
}

// The grid, the line along the top edge and, where given, a line down the left edge.
QImage DrawCodePicture(QSize size, const TSpreadsheetGrid& grid,
                       const std::vector<TCellText>& texts, const QColor* leftEdge) {
  QImage picture = NewSpreadsheetPicture(size);
  TSpreadsheetPainter painter(&picture);
  painter.FillRect(QRect(0, 0, size.width(), GridTop), QColor(GridLineColour));
  if (leftEdge) painter.FillRect(QRect(0, 0, 1, size.height()), *leftEdge);
  painter.DrawGrid(grid);
  painter.DrawTexts(grid, texts);
  return picture;
}

int Row(std::size_t dataIndex) { return FirstCodeDataRow + static_cast<int>(dataIndex); }

}  // namespace

TSpreadsheetGrid ValueCodesGrid() {
  return TSpreadsheetGrid({1, GridTop}, {31, 51, 59, 58, 54}, CodeRowSpecs(ValueCodeRows.size()));
}

std::vector<TCellText> ValueCodesTexts() {
  std::vector<TCellText> texts = {
      {0, 0, "Values", TAlign::Left, TCellStyle::Heading, 5},
      {1, 0, "code", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 1, "Resistor", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 2, "Capacitor", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 3, "Capacitor", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 4, "Inductor", TAlign::Left, TCellStyle::ColumnHeading},
  };
  for (std::size_t r = 0; r < ValueCodeRows.size(); ++r) {
    const TValueCodeRow& row = ValueCodeRows[r];
    int column = 0;
    for (const char* text :
         {row.Code, row.Resistor, row.Capacitor, row.CapacitorInNano, row.Inductor}) {
      texts.push_back({Row(r), column++, text, TAlign::Right});
    }
  }
  return texts;
}

QImage DrawValueCodesPicture() {
  const QColor edge(ValueCodesEdgeColour);
  return DrawCodePicture(ValueCodesSize, ValueCodesGrid(), ValueCodesTexts(), &edge);
}

TSpreadsheetGrid ToleranceCodesGrid() {
  return TSpreadsheetGrid({0, GridTop}, {30, 51, 73, 51}, CodeRowSpecs(ToleranceCodeRows.size()));
}

std::vector<TCellText> ToleranceCodesTexts() {
  std::vector<TCellText> texts = {
      {0, 0, "Tolerance", TAlign::Left, TCellStyle::Heading, 4},
      {1, 0, "code", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 1, "Resistor", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 2, "Capacitor", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 3, "Inductor", TAlign::Left, TCellStyle::ColumnHeading},
  };
  for (std::size_t r = 0; r < ToleranceCodeRows.size(); ++r) {
    const TToleranceCodeRow& row = ToleranceCodeRows[r];
    int column = 0;
    for (const char* text : {row.Code, row.Resistor, row.Capacitor, row.Inductor}) {
      texts.push_back({Row(r), column++, text, TAlign::Right});
    }
  }
  return texts;
}

QImage DrawToleranceCodesPicture() {
  return DrawCodePicture(ToleranceCodesSize, ToleranceCodesGrid(), ToleranceCodesTexts(), nullptr);
}

TSpreadsheetGrid ResistorDimensionsGrid() {
  return TSpreadsheetGrid({1, GridTop}, {71, 48, 42, 38, 40},
                          CodeRowSpecs(ResistorDimensionsRows.size()));
}

std::vector<TCellText> ResistorDimensionsTexts() {
  std::vector<TCellText> texts = {
      {0, 0, "Resistor Dimensions", TAlign::Left, TCellStyle::Heading, 5},
      {1, 0, "Dimensions", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 1, "Power", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 2, "Power", TAlign::Left, TCellStyle::ColumnHeading},
      {1, 3, "MAX. Voltage", TAlign::Left, TCellStyle::ColumnHeading, 2},
  };
  for (std::size_t r = 0; r < ResistorDimensionsRows.size(); ++r) {
    const TResistorDimensionsRow& row = ResistorDimensionsRows[r];
    texts.push_back({Row(r), 0, row.Size, TAlign::Right});
    texts.push_back({Row(r), 1, row.Power, TAlign::Left});
    texts.push_back({Row(r), 2, row.PowerFraction, TAlign::Left});
    texts.push_back({Row(r), 3, row.MaxVoltage, TAlign::Right});
    texts.push_back({Row(r), 4, row.MaxVoltageSecond, TAlign::Right});
  }
  return texts;
}

QImage DrawResistorDimensionsPicture() {
  const QColor edge(GridLineColour);
  return DrawCodePicture(ResistorDimensionsSize, ResistorDimensionsGrid(),
                         ResistorDimensionsTexts(), &edge);
}

}  // namespace kelvaro
