#include "grid/calculate_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arithmetic/errors.h"

namespace kelvaro {
namespace {

// Records every write of the command, in order, and owns the grid it writes.
class TRecordingTarget final : public TCalculateTarget {
 public:
  std::vector<std::string> Writes;
  TResultTable Grid;

  void SetStatusText(int panel, std::string_view text) override {
    Writes.push_back("panel " + std::to_string(panel) + ": " + std::string(text));
  }
  TResultTable& BeginGridWrite() override {
    Writes.emplace_back("grid");
    return Grid;
  }
  void EndGridWrite() override {}
  void RepaintGrid() override { Writes.emplace_back("repaint"); }

  std::vector<std::string> AllRows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < Grid.RowCount(); ++row) rows.push_back(RowText(row));
    return rows;
  }

  std::string RowText(int row) const {
    std::string text;
    for (int column = 0; column < ResultColumnCount; ++column) {
      if (column > 0) text += '|';
      text += Grid.Cell(column, row);
    }
    return text;
  }
};

class CalculateCommand : public ::testing::Test {
 protected:
  void Calculate(const std::string& value, const std::string& tolerance, bool lowRange = false,
                 const std::string& separator = ".") {
    RunCalculateCommand({value, tolerance, lowRange, separator}, *Engine, Target);
  }
  std::unique_ptr<TCombinationEngine> Engine = std::make_unique<TCombinationEngine>();
  TRecordingTarget Target;
};

TEST_F(CalculateCommand, StartsWithFortyEmptyRows) {
  EXPECT_EQ(Target.Grid.RowCount(), 40);
  for (int row = 0; row < 40; ++row) EXPECT_EQ(Target.RowText(row), "||||");
}

TEST_F(CalculateCommand, DefaultsWriteTheStatusInOrderAndTheWholeGrid) {
  Calculate("100", "5");
  const std::vector<std::string> expected = {"panel 1: E6 generating...",
                                             "panel 1: E12 generating...",
                                             "panel 1: E24 generating...",
                                             "panel 1: tolerance extracting...",
                                             "panel 1: duplicate extracting...",
                                             "panel 1: trash extracting...",
                                             "panel 0: 318",
                                             "panel 1: sorting...",
                                             "grid",
                                             "panel 0: 318",
                                             "panel 1: complete",
                                             "repaint"};
  EXPECT_EQ(Target.Writes, expected);
  ASSERT_EQ(Target.Grid.RowCount(), 321);
  EXPECT_EQ(Target.RowText(0), "total A,B|Standard|Connections|Value A|Value B");
  EXPECT_EQ(Target.RowText(1), "A + B|-|series|A|B");
  EXPECT_EQ(Target.RowText(2), "1/((1/A)+(1/B))|-|parallel|A|B");
  EXPECT_EQ(Target.RowText(3), "95|E12|series|68|27");
  EXPECT_EQ(Target.RowText(241), "100|E6|single|100|-");
  EXPECT_EQ(Target.RowText(319), "105|E24|series|30|75");
  EXPECT_EQ(Target.RowText(320), "105|E24|series|43|62");
  EXPECT_EQ(Target.RowText(321), "||||");  // beyond the row count
}

TEST_F(CalculateCommand, ExactHundredListsTheSinglesWithADash) {
  Calculate("100", "0");
  ASSERT_EQ(Target.Grid.RowCount(), 11);
  EXPECT_EQ(Target.RowText(3), "100|E6|single|100|-");
  EXPECT_EQ(Target.RowText(8), "100|E24|parallel|150|300");
  EXPECT_EQ(Target.RowText(10), "100|E24|parallel|200|200");
}

TEST_F(CalculateCommand, NoResultsLeaveTheHeadingAndLegendsOnly) {
  Calculate("100", "5");
  Calculate("100", "-5");
  EXPECT_EQ(Target.Grid.RowCount(), 3);
  EXPECT_EQ(Target.Writes.back(), "repaint");
  EXPECT_EQ(Target.Writes[Target.Writes.size() - 3], "panel 0: 0");
  EXPECT_EQ(Target.RowText(2), "1/((1/A)+(1/B))|-|parallel|A|B");
}

TEST_F(CalculateCommand, TheRangeChoiceAndTheSeparatorReachTheGrid) {
  Calculate("47", "0", true, ",");
  ASSERT_EQ(Target.Grid.RowCount(), 4);
  EXPECT_EQ(Target.RowText(3), "47|E24|series|27|20");
  Calculate("0,6", "0", false, ",");
  EXPECT_EQ(Target.RowText(3), "0,6|E6|parallel|1|1,5");
}

TEST_F(CalculateCommand, TwoRunsInARowWriteTheSameGrid) {
  Calculate("100", "5");
  const std::vector<std::string> first = Target.AllRows();
  Calculate("100", "5");
  EXPECT_EQ(Target.AllRows(), first);
}

// The command line writes rows many at a time; they must be the cells, joined by tabs, one line
// a row: before any calculation, with singles (a missing value), with another separator.
TEST_F(CalculateCommand, RowsAppendedAtOnceAreTheCellsOfEachRow) {
  const auto expectRowsEqualCells = [this] {
    std::string expected;
    for (int row = 0; row < Target.Grid.RowCount(); ++row) {
      for (int column = 0; column < ResultColumnCount; ++column) {
        if (column > 0) expected += '\t';
        expected += Target.Grid.Cell(column, row);
      }
      expected += '\n';
    }
    std::string rows = "kept ";
    Target.Grid.AppendRows(rows, -2, 5);
    Target.Grid.AppendRows(rows, 5, Target.Grid.RowCount() + 2);
    EXPECT_EQ(rows, "kept " + expected);
  };
  expectRowsEqualCells();
  Calculate("100", "0");
  expectRowsEqualCells();
  Calculate("0,6", "0", true, ",");
  expectRowsEqualCells();
  Calculate("100", "5");
  expectRowsEqualCells();
}

struct TFailureCase {
  const char* Name;
  const char* Value;
  const char* Tolerance;
  const char* Message;
  std::vector<std::string> Writes;  // what the failed command wrote
};

void PrintTo(const TFailureCase& failure, std::ostream* out) {
  *out << "value '" << failure.Value << "' tolerance '" << failure.Tolerance << "'";
}

class CalculateCommandFails : public CalculateCommand,
                              public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(CalculateCommandFails, WithTheErrorAndLeavesTheGrid) {
  const auto& c = GetParam();
  // The grid reads the engine's results in place, so a failed calculation must leave them too;
  // the low range makes the failed one rebuild a different value table.
  Calculate("100", "5");
  const std::vector<std::string> before = Target.AllRows();
  Target.Writes.clear();
  try {
    Calculate(c.Value, c.Tolerance, true);
    FAIL() << "no error";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), c.Message);
  }
  EXPECT_EQ(Target.Writes, c.Writes);
  EXPECT_EQ(Target.Grid.RowCount(), 321);
  EXPECT_EQ(Target.RowText(3), "95|E12|series|68|27");
  EXPECT_EQ(Target.AllRows(), before);
}

const std::vector<std::string> PhasesToSelection = {
    "panel 1: E6 generating...", "panel 1: E12 generating...", "panel 1: E24 generating...",
    "panel 1: tolerance extracting..."};

INSTANTIATE_TEST_SUITE_P(
    Inputs, CalculateCommandFails,
    ::testing::Values(
        TFailureCase{"EmptyValue",
                     "",
                     "5",
                     "'' は浮動小数点数ではありません",
                     {"panel 1: error  input again"}},
        TFailureCase{"UnitLetter", "4.7K", "5", "'4.7K' は浮動小数点数ではありません", {}},
        TFailureCase{"BlankValue", "  ", "5", "'  ' は浮動小数点数ではありません", {}},
        TFailureCase{"EmptyTolerance", "100", "", "'' は浮動小数点数ではありません", {}},
        TFailureCase{"PercentSign", "100", "5%", "'5%' は浮動小数点数ではありません", {}},
        TFailureCase{"ValueBeyondDouble", "1e400", "5", "浮動小数点数のオーバーフロー", {}},
        TFailureCase{"ToleranceBeyondDouble", "100", "1e400", "浮動小数点数のオーバーフロー", {}},
        TFailureCase{"BoundBeyondDouble", "1e300", "1e12", "浮動小数点数のオーバーフロー",
                     PhasesToSelection},
        // An empty value is reported before the tolerance is even read.
        TFailureCase{"BothEmpty",
                     "",
                     "",
                     "'' は浮動小数点数ではありません",
                     {"panel 1: error  input again"}}),
    [](const auto& testInfo) { return testInfo.param.Name; });

}  // namespace
}  // namespace kelvaro
