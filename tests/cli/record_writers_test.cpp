// The three output formats against their expected bytes: headings, missing values, the columns
// only JSON has, JSON arrays, csv quoting and JSON string escapes.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "checked_output.h"
#include "listing/csv_writer.h"
#include "listing/json_writer.h"
#include "listing/record_writer.h"
#include "listing/tsv_writer.h"

namespace kelvaro::cli {
namespace {

// Columns shaped as a network listing's: a number, a JSON-only boolean, a text, and three
// values that JSON gathers into one array.
const std::vector<TColumn> NetworkColumns = {
    {"total", TValueKind::Number},
    {"exact", TValueKind::Boolean, true},
    {"network", TValueKind::Text},
    {"r1", TValueKind::Number, false, "parts"},
    {"r2", TValueKind::Number, false, "parts"},
    {"r3", TValueKind::Number, false, "parts"},
};
const std::vector<std::vector<std::string_view>> NetworkRecords = {
    {"4700", "true", "4.7k", "4700", "", ""},
    {"4705.882352941177", "false", "(10k || 15k) + 1k", "10000", "15000", "1000"},
};

const std::vector<TColumn> TextColumns = {{"note", TValueKind::Text},
                                          {"count", TValueKind::Number}};
const std::vector<std::vector<std::string_view>> AwkwardTexts = {
    {"a,b", "1"},        {"say \"hi\"", "2"}, {"two\nlines", ""}, {"back\\slash\x01", "4"},
    {"plain text", "5"},
};

enum class TFormatUnderTest { Tsv, Csv, Json };

struct TWriterCase {
  const char* Name;
  TFormatUnderTest Format;
  const std::vector<TColumn>* Columns;
  const std::vector<std::vector<std::string_view>>* Records;
  std::string Expected;
};

template <RecordWriter TWriter>
void WriteAll(TCheckedOutput& output, const TWriterCase& test) {
  TWriter writer(output, *test.Columns);
  for (const auto& record : *test.Records) {
    for (const std::string_view field : record) WriteField(writer, field);
    writer.EndRecord();
  }
  writer.Finish();
}

std::string Written(const TWriterCase& test) {
  std::FILE* file = std::tmpfile();
  {
    TCheckedOutput output(file);
    switch (test.Format) {
      case TFormatUnderTest::Tsv:
        WriteAll<TTsvWriter>(output, test);
        break;
      case TFormatUnderTest::Csv:
        WriteAll<TCsvWriter>(output, test);
        break;
      case TFormatUnderTest::Json:
        WriteAll<TJsonWriter>(output, test);
        break;
    }
    output.Flush();
  }
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

const std::vector<std::vector<std::string_view>> NoRecords;

const TWriterCase WriterCases[] = {
    {"TsvNetworks", TFormatUnderTest::Tsv, &NetworkColumns, &NetworkRecords,
     "total\tnetwork\tr1\tr2\tr3\n"
     "4700\t4.7k\t4700\t\t\n"
     "4705.882352941177\t(10k || 15k) + 1k\t10000\t15000\t1000\n"},
    {"CsvNetworks", TFormatUnderTest::Csv, &NetworkColumns, &NetworkRecords,
     "total,network,r1,r2,r3\r\n"
     "4700,4.7k,4700,,\r\n"
     "4705.882352941177,(10k || 15k) + 1k,10000,15000,1000\r\n"},
    {"JsonNetworks", TFormatUnderTest::Json, &NetworkColumns, &NetworkRecords,
     "[\n"
     "{\"total\": 4700, \"exact\": true, \"network\": \"4.7k\", \"parts\": [4700]},\n"
     "{\"total\": 4705.882352941177, \"exact\": false, \"network\": \"(10k || 15k) + 1k\", "
     "\"parts\": [10000, 15000, 1000]}\n"
     "]\n"},
    {"TsvEmpty", TFormatUnderTest::Tsv, &NetworkColumns, &NoRecords,
     "total\tnetwork\tr1\tr2\tr3\n"},
    {"CsvEmpty", TFormatUnderTest::Csv, &NetworkColumns, &NoRecords, "total,network,r1,r2,r3\r\n"},
    {"JsonEmpty", TFormatUnderTest::Json, &NetworkColumns, &NoRecords, "[]\n"},
    {"CsvQuoting", TFormatUnderTest::Csv, &TextColumns, &AwkwardTexts,
     "note,count\r\n"
     "\"a,b\",1\r\n"
     "\"say \"\"hi\"\"\",2\r\n"
     "\"two\nlines\",\r\n"
     "back\\slash\x01,4\r\n"
     "plain text,5\r\n"},
    {"JsonEscapes", TFormatUnderTest::Json, &TextColumns, &AwkwardTexts,
     "[\n"
     "{\"note\": \"a,b\", \"count\": 1},\n"
     "{\"note\": \"say \\\"hi\\\"\", \"count\": 2},\n"
     "{\"note\": \"two\\u000alines\", \"count\": null},\n"
     "{\"note\": \"back\\\\slash\\u0001\", \"count\": 4},\n"
     "{\"note\": \"plain text\", \"count\": 5}\n"
     "]\n"},
};

// A case by its name, in the test log and in a failure's report.
void PrintTo(const TWriterCase& test, std::ostream* out) { *out << test.Name; }

class RecordWritersTest : public ::testing::TestWithParam<TWriterCase> {};

TEST_P(RecordWritersTest, WritesTheExpectedBytes) {
  EXPECT_EQ(Written(GetParam()), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordWritersTest, ::testing::ValuesIn(WriterCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Writes fail where they happen: a full device is reported by the write, not lost at exit.
TEST(CheckedOutputTest, ReportsAFailedWrite) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
  TCheckedOutput output(full);
  output.Write("text");
  EXPECT_THROW(output.Flush(), TWriteError);
  std::fclose(full);
}

}  // namespace
}  // namespace kelvaro::cli
