// Every input of the fuzzers' corpora, the inputs that once found a fault among them, through the
// same checks the fuzzers make.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "notation_text_check.h"
#if KELVARO_NUMBER_TEXT_REFERENCE
#include "portable_number_text_check.h"
#endif

namespace kelvaro {
namespace {

// Check is a plain function pointer, so only lambdas without captures fit. It returns an empty
// string when the input agrees with the reference, and otherwise the text that the failure shows.
struct TCorpus {
  const char* Directory;  // under fuzz/corpus
  std::string (*Check)(std::span<const std::uint8_t> input);
};

void PrintTo(const TCorpus& corpus, std::ostream* os) { *os << corpus.Directory; }

// Binary mode keeps the bytes as stored, with no line end translation, so a check sees the same
// input everywhere.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FuzzCorpus : public ::testing::TestWithParam<TCorpus> {};

// Uses EXPECT for each input, so one run names every file that disagrees. Subdirectories are
// skipped, not searched.
TEST_P(FuzzCorpus, AgreesWithTheReference) {
  const auto directory = std::filesystem::path(KELVARO_FUZZ_CORPUS_DIR) / GetParam().Directory;
  ASSERT_TRUE(std::filesystem::is_directory(directory)) << directory;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    ++inputs;
    const auto input = ReadFile(entry.path());
    EXPECT_EQ(GetParam().Check(input), "") << entry.path().filename();
  }
  // Without this an empty directory would pass with nothing checked.
  EXPECT_GT(inputs, 0);
}

// The number text fuzzers' corpora where their reference reading (on MPFR) is built.
const TCorpus Corpora[] = {
#if KELVARO_NUMBER_TEXT_REFERENCE
    {"number_from_text",
     [](std::span<const std::uint8_t> input) {
       const auto args = reference::NumberFromTextInput(input);
       return reference::CheckNumberFromText(args.Text, args.Separator);
     }},
    {"number_to_text",
     [](std::span<const std::uint8_t> input) {
       const auto args = reference::NumberToTextInput(input);
       return reference::CheckNumberToText(args.Value, args.Separator);
     }},
#endif
    {"notation_from_text",
     [](std::span<const std::uint8_t> input) {
       // The size is passed explicitly, so zero bytes inside the input stay part of the text.
       return reference::CheckNotationFromText(
           std::string(reinterpret_cast<const char*>(input.data()), input.size()));
     }},
};

// The directory name doubles as the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Fuzzers, FuzzCorpus, ::testing::ValuesIn(Corpora),
                         [](const auto& test) { return std::string(test.param.Directory); });

}  // namespace
}  // namespace kelvaro
