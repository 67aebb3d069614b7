// The table for reading against its expected bytes: alignment of texts and of numbers on their
// point, each column's form (totals kept apart, bounds rounded outward, errors signed), the
// columns only JSON has left out, empty fields, and the last line's counts.

#include "listing/table_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "listing/record_writer.h"
#include "listing/string_output.h"

namespace kelvaro {
namespace {

const std::vector<TColumn> NetworkColumns = {
    {"total", TValueKind::Number, false, {}, TTableForm::Total},
    {"error_percent", TValueKind::Number, false, {}, TTableForm::SignedPercent},
    {"exact", TValueKind::Boolean, true},
    {"network", TValueKind::Text},
    {"r1", TValueKind::Number, false, "parts", TTableForm::AsWritten},
    {"r2", TValueKind::Number, false, "parts", TTableForm::AsWritten},
    {"total_min", TValueKind::Number, false, {}, TTableForm::Lower},
    {"total_max", TValueKind::Number, false, {}, TTableForm::Upper},
    {"worst_percent", TValueKind::Number, false, {}, TTableForm::Percent},
    {"impedance", TValueKind::Number},
};

using TRecords = std::vector<std::vector<std::string_view>>;

const TRecords NetworkRecords = {
    {"4700", "0", "true", "4.7k", "4700", "", "4465", "4935", "5", "4700"},
    {"4700.0004", "8.51e-06", "false", "4.7k + 400u", "4700", "0.0004", "4464.99", "4935.01",
     "5.001", "4700.0004"},
    {"4705.882352941176", "0.1251", "false", "(10k || 15k) + 1k", "10000", "15000",
     "4470.588235294117", "4941.176470588236", "5.126", "26000"},
    {"4695.9", "-0.08723", "false", "1.5 + 4.7k", "1.5", "4700", "", "", "", "4701.5"},
};

struct TTableCase {
  const char* Name;
  const TRecords* Records;
  bool WithFacts;
  bool MoreExist;
  std::string Expected;
  std::size_t BlockRecords = TTableWriter::DefaultBlockRecords;
};

const TRecords NoRecords;
const TRecords OneRecord = {NetworkRecords[0]};

const TTableCase TableCases[] = {
    {"Networks", &NetworkRecords, true, true,
     "    total  error_percent  network                 r1          r2  total_min  total_max  "
     "worst_percent  impedance\n"
     "4700           0%         4.7k                4700                  4465       4935          "
     "  5%         4700\n"
     "4700.0004     +8.51e-06%  4.7k + 400u         4700        0.0004    4464.98    4935.02       "
     "  5.001%     4700\n"
     "4705.88       +0.1251%    (10k || 15k) + 1k  10000    15000         4470.58    4941.18       "
     "  5.126%    26000\n"
     "4695.9        -0.08723%   1.5 + 4.7k             1.5   4700                                  "
     "             4701.5\n"
     "4 networks listed; more exist\n"},
    {"NoRecords", &NoRecords, true, false,
     "total  error_percent  network  r1  r2  total_min  total_max  worst_percent  impedance\n"
     "no networks listed; no more exist\n"},
    {"OneRowWithoutFacts", &OneRecord, false, false,
     "total  error_percent  network    r1  r2  total_min  total_max  worst_percent  impedance\n"
     " 4700             0%  4.7k     4700           4465       4935             5%       4700\n"
     "1 row listed; no more exist\n"},
    // Blocks of two: the heading once, each block aligned on its own but never narrower than
    // the one before, and the last line counting the rows of every block.
    {"InBlocksOfTwo", &NetworkRecords, true, false,
     "    total  error_percent  network        r1      r2  total_min  total_max  worst_percent  "
     "impedance\n"
     "4700           0%         4.7k         4700            4465       4935            5%       "
     "    4700\n"
     "4700.0004     +8.51e-06%  4.7k + 400u  4700  0.0004    4464.98    4935.02         5.001%   "
     "    4700\n"
     "4705.88       +0.1251%    (10k || 15k) + 1k  10000    15000         4470.58    4941.18     "
     "    5.126%    26000\n"
     "4695.9        -0.08723%   1.5 + 4.7k             1.5   4700                                "
     "               4701.5\n"
     "4 networks listed; no more exist\n",
     2},
};

void PrintTo(const TTableCase& test, std::ostream* out) { *out << test.Name; }

class TableWriterTest : public ::testing::TestWithParam<TTableCase> {};

TEST_P(TableWriterTest, WritesTheExpectedBytes) {
  const TTableCase& test = GetParam();
  TTableFacts facts{{{"total", 4700}}, "network", "networks"};
  TStringOutput output;
  {
    TTableWriter writer = test.WithFacts
                              ? TTableWriter(output, NetworkColumns, facts, test.BlockRecords)
                              : TTableWriter(output, NetworkColumns);
    for (const auto& record : *test.Records) {
      for (const std::string_view field : record) WriteField(writer, field);
      writer.EndRecord();
    }
    facts.MoreExist = test.MoreExist;
    writer.Finish();
  }
  EXPECT_EQ(output.Take(), test.Expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, TableWriterTest, ::testing::ValuesIn(TableCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
}  // namespace kelvaro
