// The texts of the reference pictures, read from the drawing code's own tables: the rules they
// follow (series membership, value codes, power fractions) and the cells that are easy to get
// wrong.

#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <optional>

#include "guide_picture.h"
#include "resistor_reference_pictures.h"
#include "value_reference_pictures.h"

using namespace kelvaro;

namespace {

// A three-character code: two significant digits and the number of zeros, or with "R" as the
// decimal point. In the code's base unit.
std::optional<double> CodeValue(const QString& code) {
  if (code.size() != 3) return std::nullopt;
  if (code.contains('R')) {
    QString number = code;
    number.replace('R', '.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
  }
  bool ok = false;
  const int digits = code.left(2).toInt(&ok);
  if (!ok || !code[2].isDigit()) return std::nullopt;
  return digits * std::pow(10.0, code[2].digitValue());
}

// "4.7M", "100KΩ", "0.1uF", "100mH": a number, a multiplier letter, then the unit if any.
std::optional<double> QuantityValue(QString text, const QString& unit) {
  if (!unit.isEmpty()) {
    if (!text.endsWith(unit)) return std::nullopt;
    text.chop(unit.size());
  }
  static const QList<std::pair<QChar, double>> multipliers = {
      {'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6}, {'m', 1e-3}, {'K', 1e3}, {'M', 1e6}};
  double scale = 1.0;
  for (const auto& [letter, factor] : multipliers) {
    if (text.endsWith(letter)) {
      scale = factor;
      text.chop(1);
      break;
    }
  }
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? std::optional(value * scale) : std::nullopt;
}

bool Near(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
}

}  // namespace

class TReferenceTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void StandardValueSeriesNest();
  void ColourDigits();
  void SampleValuesFollowTheirCodes();
  void ValueCodesFollowTheirCodes_data();
  void ValueCodesFollowTheirCodes();
  void PowerFractionsEqualTheDecimals();
  void OnlyThe1608RowHasALowerSecondVoltage();
  void CellsThatAreEasyToGetWrong_data();
  void CellsThatAreEasyToGetWrong();
  void GuideTexts();
};

void TReferenceTextsTest::StandardValueSeriesNest() {
  const auto& [e6, e12, e24] = StandardValuesRows;
  QCOMPARE(QString(e6.Label), QString("E6"));
  QCOMPARE(QString(e12.Label), QString("E12"));
  QCOMPARE(QString(e24.Label), QString("E24"));
  int previous = 0;
  for (int i = 0; i < StandardValueColumns; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const QString value = e24.Values[index];
    bool ok = false;
    const int number = value.toInt(&ok);
    QVERIFY2(ok && number > previous && number < 100, qPrintable(value));
    previous = number;
    // E12 holds every second E24 value from the first, E6 every fourth; "-" marks the others.
    QCOMPARE(QString(e12.Values[index]), i % 2 == 0 ? value : QString("-"));
    QCOMPARE(QString(e6.Values[index]), i % 4 == 0 ? value : QString("-"));
  }
  QCOMPARE(QString(e24.Values.front()), QString("10"));
  QCOMPARE(QString(e24.Values.back()), QString("91"));
}

void TReferenceTextsTest::ColourDigits() {
  for (std::size_t i = 0; i < ColourCodeRows.size(); ++i) {
    const QString digit = ColourCodeRows[i].Digit;
    QCOMPARE(digit, i < 10 ? QString::number(i) : QString("-"));
  }
}

void TReferenceTextsTest::SampleValuesFollowTheirCodes() {
  for (const TSampleRow& sample : SampleRows) {
    const auto code = CodeValue(sample.Code);
    const auto value = QuantityValue(sample.Value, "");
    QVERIFY2(code && value && Near(*code, *value), sample.Code);
    // Only codes without "R" carry bands.
    QCOMPARE(SampleBands(sample).has_value(), !QString(sample.Code).contains('R'));
  }
}

void TReferenceTextsTest::ValueCodesFollowTheirCodes_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<double>("codeUnit");  // what one unit of the code is, in the column's unit
  QTest::newRow("resistor, ohms") << 1 << "Ω" << 1.0;
  QTest::newRow("capacitor, picofarads") << 2 << "F" << 1e-12;
  QTest::newRow("capacitor, nanofarad forms") << 3 << "F" << 1e-12;
  QTest::newRow("inductor, microhenries") << 4 << "H" << 1e-6;
}

void TReferenceTextsTest::ValueCodesFollowTheirCodes() {
  QFETCH(int, column);
  QFETCH(QString, unit);
  QFETCH(double, codeUnit);
  int checked = 0;
  for (const TValueCodeRow& row : ValueCodeRows) {
    const char* const cells[] = {row.Code, row.Resistor, row.Capacitor, row.CapacitorInNano,
                                 row.Inductor};
    const QString text = QString::fromUtf8(cells[column]);
    if (text.isEmpty()) continue;
    const auto code = CodeValue(row.Code);
    const auto value = QuantityValue(text, unit);
    QVERIFY2(code && value, qPrintable(QString("%1: %2").arg(row.Code, text)));
    QVERIFY2(Near(*code * codeUnit, *value), qPrintable(QString("%1: %2").arg(row.Code, text)));
    ++checked;
  }
  QVERIFY(checked >= 3);
}

void TReferenceTextsTest::PowerFractionsEqualTheDecimals() {
  static const QRegularExpression fraction("^1/(\\d+)W$");
  for (const TResistorDimensionsRow& row : ResistorDimensionsRows) {
    const auto match = fraction.match(row.PowerFraction);
    QVERIFY2(match.hasMatch(), row.PowerFraction);
    const double watts = 1.0 / match.captured(1).toDouble();
    QString decimal = row.Power;
    QVERIFY(decimal.endsWith('W'));
    decimal.chop(1);
    // The decimal is the fraction rounded to the digits it shows (1/16 W reads 0.063W).
    const int digits =
        decimal.contains('.') ? static_cast<int>(decimal.size() - decimal.indexOf('.') - 1) : 0;
    QVERIFY2(std::abs(watts - decimal.toDouble()) <= 0.5 * std::pow(10.0, -digits) + 1e-12,
             qPrintable(QString("%1 against %2").arg(row.Power, row.PowerFraction)));
  }
}

void TReferenceTextsTest::OnlyThe1608RowHasALowerSecondVoltage() {
  QStringList lower;
  for (const TResistorDimensionsRow& row : ResistorDimensionsRows) {
    const int first = QString(row.MaxVoltage).chopped(1).toInt();
    const int second = QString(row.MaxVoltageSecond).chopped(1).toInt();
    QVERIFY(first > 0 && second > 0);
    if (second < first) lower << row.Size;
  }
  QCOMPARE(lower, QStringList{"1608"});
}

void TReferenceTextsTest::CellsThatAreEasyToGetWrong_data() {
  QTest::addColumn<QString>("actual");
  QTest::addColumn<QString>("expected");
  const auto& b = ToleranceCodeRows[0];
  QTest::newRow("B capacitor") << QString::fromUtf8(b.Capacitor) << QString::fromUtf8("±0.01pF");
  QTest::newRow("B resistor empty") << QString::fromUtf8(b.Resistor) << QString();
  QTest::newRow("P capacitor") << QString(ToleranceCodeRows[8].Capacitor) << QString("+100%,-0%");
  QTest::newRow("Z capacitor") << QString(ToleranceCodeRows[9].Capacitor) << QString("+80%,-20%");
  QTest::newRow("F inductor") << QString::fromUtf8(ToleranceCodeRows[3].Inductor)
                              << QString::fromUtf8("±1%");
  QTest::newRow("1608 first voltage")
      << QString(ResistorDimensionsRows[2].MaxVoltage) << QString("75V");
  QTest::newRow("1608 second voltage")
      << QString(ResistorDimensionsRows[2].MaxVoltageSecond) << QString("50V");
  QTest::newRow("sixth size") << QString(ResistorDimensionsRows[5].Size) << QString("3226");
  QTest::newRow("last fraction") << QString(ResistorDimensionsRows[7].PowerFraction)
                                 << QString("1/1W");
  QTest::newRow("104 in nanofarads")
      << QString(ValueCodeRows[2].CapacitorInNano) << QString("100nF");
  QTest::newRow("R10 sample") << QString(SampleRows[13].Value) << QString("0.10");
  QTest::newRow("Violet tolerance") << QString(ColourCodeRows[7].Tolerance) << QString("0.10%");
  QTest::newRow("unit") << QString::fromUtf8(SampleUnit) << QString(QChar(0x03A9));
}

void TReferenceTextsTest::CellsThatAreEasyToGetWrong() {
  QFETCH(QString, actual);
  QFETCH(QString, expected);
  QCOMPARE(actual, expected);
  // "±" is one character, not "+/-".
  if (expected.startsWith(QChar(0x00B1))) QCOMPARE(actual.count(QChar(0x00B1)), 1);
}

void TReferenceTextsTest::GuideTexts() {
  QStringList texts;
  for (const TGuideLabel& label : GuideLabels) texts << QString::fromUtf8(label.Text);
  for (const char* heading : GuideHeadings) texts << QString::fromUtf8(heading);
  for (const char* japanese : {"抵抗値", "誤差", "ヘルプ", "合成抵抗 A.B", "系列", "並列 直列",
                               "値 A", "値 B", "完了", "318", "100", "5"}) {
    QVERIFY2(texts.contains(QString::fromUtf8(japanese)), japanese);
  }
  // The example calculation: 100 ohms at 5 %, four rows shown and the edge of a fifth.
  QCOMPARE(GuideGridRows.size(), std::size_t{5});
  QCOMPARE(QString(GuideGridRows[2].Cells[1]), QString("E6"));
  QCOMPARE(QString(GuideGridRows[2].Cells[2]), QString("single"));
  QCOMPARE(QString(GuideGridRows[0].Cells[0]), QString("99.9998780489292"));
  QCOMPARE(QString(GuideGridRows[1].Cells[4]), QString("91000000"));
}

QTEST_MAIN(TReferenceTextsTest)
#include "reference_texts_test.moc"
