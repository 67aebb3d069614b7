// BOM and inventory tables read as stock lists: what a value cell and a designator cell yield,
// the parts and warnings of files shaped as a PCB suite, an assembler, an inventory and a
// distributor write them, and the errors of a table that cannot be used.

#include "listing/bom_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arithmetic/errors.h"
#include "listing/stock_file.h"
#include "notation/notation_decimal.h"
#include "part_values.h"
#include "test_name.h"

namespace kelvaro {
namespace {

using testing::NoLimit;
using testing::PartsOf;
using testing::TParts;
using TKind = TValueCell::TKind;

struct TCellCase {
  std::string Cell;
  TKind Kind;
  double Ohms = 0.0;
  std::optional<std::string> Tolerance = std::nullopt;  // percent
};

void PrintTo(const TCellCase& test, std::ostream* out) { *out << test.Cell; }

class ValueCellTest : public ::testing::TestWithParam<TCellCase> {};

TEST_P(ValueCellTest, YieldsTheResistanceAndTolerance) {
  const TValueCell cell = ReadValueCell(GetParam().Cell);
  EXPECT_EQ(cell.Kind, GetParam().Kind);
  if (GetParam().Kind == TKind::Resistance) {
    EXPECT_EQ(cell.Ohms, GetParam().Ohms);
  }
  std::optional<TExactDecimal> tolerance;
  if (GetParam().Tolerance) tolerance = ExactDecimalFromText(*GetParam().Tolerance, "tolerance");
  EXPECT_EQ(cell.Tolerance, tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ValueCellTest,
    ::testing::Values(TCellCase{"4k7", TKind::Resistance, 4700},
                      TCellCase{"4.7k\u03A9", TKind::Resistance, 4700},
                      TCellCase{"10K 1% 0603", TKind::Resistance, 10000, "1"},
                      TCellCase{"100R 0.1%", TKind::Resistance, 100, "0.1"},
                      TCellCase{"1% 100R", TKind::Resistance, 100, "1"},
                      TCellCase{"\u00B10.5% 2k2", TKind::Resistance, 2200, "0.5"},
                      TCellCase{"4,7k", TKind::Resistance, 4700},
                      TCellCase{"4.7 k", TKind::Resistance, 4700},
                      TCellCase{"100 ohm", TKind::Resistance, 100}, TCellCase{"0 R", TKind::Jumper},
                      TCellCase{"100 5%", TKind::Resistance, 100, "5"},
                      TCellCase{"RES 4.99K OHM 1% 1/10W 0603", TKind::Resistance, 4990, "1"},
                      // A package size is never the value, also where it stands first.
                      TCellCase{"0603 22R", TKind::Resistance, 22},
                      TCellCase{"1206", TKind::NoResistance}, TCellCase{"0R", TKind::Jumper},
                      TCellCase{"0", TKind::Jumper}, TCellCase{"0.0 0603", TKind::Jumper},
                      TCellCase{"0\u03A9", TKind::Jumper}, TCellCase{"DNP", TKind::NotPlaced},
                      TCellCase{"10k dnf", TKind::NotPlaced}, TCellCase{"NC", TKind::NotPlaced},
                      TCellCase{"n/c", TKind::NotPlaced}, TCellCase{"100nF", TKind::NoResistance},
                      TCellCase{"CAP CER 0.1UF 50V X7R 0603", TKind::NoResistance},
                      TCellCase{"10uH 1A", TKind::NoResistance}, TCellCase{"", TKind::NoResistance},
                      TCellCase{"LM1117-3.3", TKind::NoResistance}),
    [](const auto& testInfo) { return testing::TextTestName(testInfo.param.Cell); });

struct TDesignatorCase {
  std::string Cell;
  bool Resistors;
};

void PrintTo(const TDesignatorCase& test, std::ostream* out) { *out << test.Cell; }

class DesignatorTest : public ::testing::TestWithParam<TDesignatorCase> {};

TEST_P(DesignatorTest, TakesResistorsOnly) {
  EXPECT_EQ(AreResistorDesignators(GetParam().Cell), GetParam().Resistors);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DesignatorTest,
    ::testing::Values(TDesignatorCase{"R1", true}, TDesignatorCase{"RN12", true},
                      TDesignatorCase{"r3", true}, TDesignatorCase{"R1, R2 R7", true},
                      TDesignatorCase{"R1,R2;R3", true}, TDesignatorCase{"R1-R4", true},
                      TDesignatorCase{"R1-4", true}, TDesignatorCase{"RN1-RN3", true},
                      TDesignatorCase{"RV1", false}, TDesignatorCase{"RT1", false},
                      TDesignatorCase{"TH1", false}, TDesignatorCase{"C1", false},
                      TDesignatorCase{"R1, C2", false}, TDesignatorCase{"R", false},
                      TDesignatorCase{"R1-RN4", false}, TDesignatorCase{"R1-", false},
                      TDesignatorCase{"R1A", false}, TDesignatorCase{"", false}),
    [](const auto& testInfo) { return testing::TextTestName(testInfo.param.Cell); });

// Files shaped as the common exporters write them (tests/cli/stock_files).
struct TFileCase {
  std::string Name;
  std::string File;
  std::optional<std::string> Column;
  TParts Parts;
  std::vector<std::string> Warnings;  // FILE stands for the file's path
};

void PrintTo(const TFileCase& test, std::ostream* out) { *out << test.Name; }

class BomFileTest : public ::testing::TestWithParam<TFileCase> {};

TEST_P(BomFileTest, GivesThePartsAndOneWarningPerKind) {
  const std::string path = std::string(KELVARO_STOCK_FILES) + "/" + GetParam().File;
  const TStockList list = ReadStockFile(path, GetParam().Column);
  EXPECT_EQ(PartsOf(list.Parts), GetParam().Parts);
  std::vector<std::string> expected;
  for (std::string warning : GetParam().Warnings) expected.push_back(path + warning);
  EXPECT_EQ(list.Warnings, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BomFileTest,
    ::testing::Values(
        // A PCB suite's BOM: quoted, comma separated, grouped designators; Qty is no count.
        TFileCase{"PcbSuite",
                  "pcb_suite_bom.csv",
                  std::nullopt,
                  {{330, NoLimit}, {4700, NoLimit}, {10000, NoLimit}},
                  {": skipped 4 rows whose designators are not resistors (R or RN), the first on "
                   "line 2",
                   ": skipped 2 rows marked DNP or NC, the first on line 6",
                   ": skipped 2 rows of 0-ohm jumpers, the first on line 5"}},
        // An assembler's BOM: semicolons, CR LF, decimal commas, ranges, a resistor network.
        TFileCase{"Assembler",
                  "assembler_bom.csv",
                  std::nullopt,
                  {{100, NoLimit}, {2200, NoLimit}, {4700, NoLimit}},
                  {": skipped 3 rows whose designators are not resistors (R or RN), the first on "
                   "line 5"}},
        // An inventory: a byte-order mark, tabs, counts (grouped, 0, empty, added up).
        TFileCase{"Inventory",
                  "inventory.tsv",
                  std::nullopt,
                  {{2200, NoLimit}, {4700, 1200}, {10000, 6}, {1e6, 0}},
                  {": skipped 1 row whose value is no resistance, the first on line 6"}},
        // A distributor's order: no value column of a known name, so --column names it.
        TFileCase{"Distributor",
                  "distributor_order.csv",
                  "description",
                  {{1000, NoLimit}, {4990, NoLimit}, {10000, NoLimit}},
                  {": skipped 1 row whose value is no resistance, the first on line 4"}}),
    [](const auto& testInfo) { return testInfo.param.Name; });

std::string MessageOf(std::string_view text, const std::optional<std::string>& column = {}) {
  try {
    ReadStockText(text, "bom.csv", column);
  } catch (const Exception& error) {
    return error.Message();
  }
  return "no error";
}

TEST(BomTableTest, IsRecognisedByItsHeaderOnly) {
  // A plain list stays one, also with tabs and commas in its comments.
  EXPECT_EQ(PartsOf(ReadStockText("4k7\t2\n# value, count\n1k\n", "drawer.txt").Parts),
            (TParts{{1000, NoLimit}, {4700, 2}}));
  // A header after blank lines, a name with blanks around it and in another case.
  EXPECT_EQ(PartsOf(ReadStockText("\n  \nref , VALUE \nR1,1k\n", "bom.csv").Parts),
            (TParts{{1000, NoLimit}}));
  // Value before Comment, whichever comes first; the count column by any of its names.
  EXPECT_EQ(PartsOf(ReadStockText("Comment;Value;On hand\nx;1k;3\n", "bom.csv").Parts),
            (TParts{{1000, 3}}));
  // A quoted field over two lines: the next record's line is still its own.
  const TStockList quoted =
      ReadStockText("Designator,Value\n\"R1,\nR2\",1k\nC1,1u\n", "bom.csv", std::nullopt);
  EXPECT_EQ(PartsOf(quoted.Parts), (TParts{{1000, NoLimit}}));
  EXPECT_EQ(quoted.Warnings,
            (std::vector<std::string>{"bom.csv: skipped 1 row whose designators are not "
                                      "resistors (R or RN), the first on line 4"}));
}

TEST(BomTableTest, RefusesWhatCannotBeUsed) {
  EXPECT_EQ(MessageOf("Value,Stock\n1k,3\n4k7,many\n"),
            "bom.csv:3: 'many' is not a count: write a whole number of parts");
  EXPECT_EQ(MessageOf("Value;Stock\n1k;1,20\n"),
            "bom.csv:2: '1,20' is not a count: write a whole number of parts");
  EXPECT_EQ(MessageOf("Value,Count\n1k,3\n", std::string("Wert")),
            "--column 'Wert': bom.csv is no table whose header names that column");
  EXPECT_EQ(MessageOf("4k7 2\n", std::string("Value")),
            "--column 'Value': bom.csv is no table whose header names that column");
  // A table of no usable row holds no value, which the part list then reports.
  EXPECT_TRUE(ReadStockText("Value\nDNP\n", "bom.csv").Parts.empty());
}

}  // namespace
}  // namespace kelvaro
