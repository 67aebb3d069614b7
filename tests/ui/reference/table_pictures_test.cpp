// The five spreadsheet-style pictures: every text of the drawing code's tables in its own cell,
// aligned as it should be, and nothing in the empty cells.

#include <QSet>
#include <QtTest>
#include <functional>
#include <vector>

#include "picture_probes.h"
#include "resistor_reference_pictures.h"
#include "spreadsheet_painter.h"
#include "value_reference_pictures.h"

using namespace kelvaro;

namespace {

struct TTable {
  const char* Name;
  std::function<QImage()> Draw;
  std::function<TSpreadsheetGrid()> Grid;
  std::function<std::vector<TCellText>()> Texts;
  QSet<int> FilledColumns;  // colour blocks, not text
};

const std::vector<TTable>& Tables() {
  static const std::vector<TTable> tables = {
      {"standard values", DrawStandardValuesPicture, StandardValuesGrid, StandardValuesTexts, {}},
      {"colour table", DrawColourCodePicture, ColourTableGrid, ColourTableTexts, {SwatchColumn}},
      {"samples",
       DrawColourCodePicture,
       SamplesGrid,
       SamplesTexts,
       {BandColumns[0], BandColumns[1], BandColumns[2]}},
      {"value codes", DrawValueCodesPicture, ValueCodesGrid, ValueCodesTexts, {}},
      {"tolerance codes", DrawToleranceCodesPicture, ToleranceCodesGrid, ToleranceCodesTexts, {}},
      {"resistor dimensions",
       DrawResistorDimensionsPicture,
       ResistorDimensionsGrid,
       ResistorDimensionsTexts,
       {}},
  };
  return tables;
}

QString CellName(const TCellText& text) {
  return QString("row %1 column %2 \"%3\"").arg(text.Row).arg(text.Column).arg(text.Text);
}

}  // namespace

class TTablePicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void TextsStandInTheirCells_data();
  void TextsStandInTheirCells();
  void EmptyCellsStayEmpty_data();
  void EmptyCellsStayEmpty();
};

void TTablePicturesTest::TextsStandInTheirCells_data() {
  QTest::addColumn<int>("table");
  for (std::size_t i = 0; i < Tables().size(); ++i) {
    QTest::newRow(Tables()[i].Name) << static_cast<int>(i);
  }
}

void TTablePicturesTest::TextsStandInTheirCells() {
  QFETCH(int, table);
  const TTable& t = Tables()[static_cast<std::size_t>(table)];
  const QImage picture = t.Draw();
  const TSpreadsheetGrid grid = t.Grid();
  for (const TCellText& text : t.Texts()) {
    if (QString::fromUtf8(text.Text).isEmpty()) continue;
    const QRect cell = grid.CellRect(text.Row, text.Column, text.Span);
    const auto ink = InkBounds(picture, cell);
    QVERIFY2(ink, qPrintable(CellName(text) + " has no ink"));
    // Neither the line left of the cell (unless a colour block fills it) nor the one right of it
    // carries ink.
    const bool leftLineFilled =
        text.Row >= ColourCodeFirstDataRow && t.FilledColumns.contains(text.Column - 1);
    for (const int x : {cell.left() - 1, cell.right() + 1}) {
      if (x == cell.left() - 1 && leftLineFilled) continue;
      const auto spill = InkBounds(picture, QRect(x, cell.top(), 1, cell.height()));
      QVERIFY2(!spill, qPrintable(CellName(text) + " runs over its cell's edge"));
    }
    const int leftGap = ink->left() - cell.left();
    const int rightGap = cell.right() - ink->right();
    switch (text.Align) {
      case TAlign::Left:
        QVERIFY2(leftGap >= 1 && leftGap <= 4, qPrintable(CellName(text) + " not left-aligned"));
        break;
      case TAlign::Right:
        QVERIFY2(rightGap >= 1 && rightGap <= 4, qPrintable(CellName(text) + " not right-aligned"));
        break;
      case TAlign::Centre:
        QVERIFY2(std::abs(leftGap - rightGap) <= 2, qPrintable(CellName(text) + " not centred"));
        break;
    }
    // Capitals of about 8 pixels: the text's ink stays inside its row.
    const bool hasCharacters = QString::fromUtf8(text.Text).contains(QRegularExpression("\\w"));
    if (hasCharacters)
      QVERIFY2(ink->height() >= 7 && ink->height() <= cell.height(),
               qPrintable(CellName(text) + QString(" ink %1 rows high").arg(ink->height())));
  }
}

void TTablePicturesTest::EmptyCellsStayEmpty_data() { TextsStandInTheirCells_data(); }

void TTablePicturesTest::EmptyCellsStayEmpty() {
  QFETCH(int, table);
  const TTable& t = Tables()[static_cast<std::size_t>(table)];
  const QImage picture = t.Draw();
  const TSpreadsheetGrid grid = t.Grid();
  QSet<std::pair<int, int>> written;
  for (const TCellText& text : t.Texts()) {
    if (QString::fromUtf8(text.Text).isEmpty()) continue;
    for (int c = text.Column; c < text.Column + text.Span; ++c) written.insert({text.Row, c});
  }
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int column = 0; column < grid.ColumnCount(); ++column) {
      if (written.contains({row, column})) continue;
      if (t.FilledColumns.contains(column) && row >= ColourCodeFirstDataRow) continue;
      const QRect cell = grid.CellRect(row, column).intersected(picture.rect());
      QVERIFY2(!InkBounds(picture, cell),
               qPrintable(QString("ink in empty cell row %1 column %2").arg(row).arg(column)));
      QCOMPARE(ColourName(picture, cell.center().x(), cell.center().y()), QString("#FFFFFF"));
    }
  }
}

QTEST_MAIN(TTablePicturesTest)
#include "table_pictures_test.moc"
