// The arguments of kelvaro-cli read by ParseCommandLine: the command each list of words forms,
// written as the options that differ from their defaults; the usage error of each list that forms
// none, with the command whose help it points to; and the words that ask for a help text.

#include "command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "listing/option_choices.h"
#include "nearest_word.h"
#include "search/e_series.h"
#include "test_name.h"

namespace kelvaro::cli {
namespace {

// The words split at blanks, after the program's name.
TCommand Parse(const std::string& words) {
  std::vector<std::string> arguments = {"kelvaro-cli"};
  std::istringstream stream(words);
  for (std::string word; stream >> word;) arguments.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// ---- A parsed command as text: its name, then each option or operand that differs from a
// default-constructed one's, in the order the struct declares them ("find TARGET=4k7 --limit=5").

class TDescription {
 public:
  explicit TDescription(std::string_view command) : Words(command) {}

  // "NAME=text", or "NAME" alone when the text is empty.
  void Given(std::string_view name, std::string_view text) {
    Words += ' ';
    Words += name;
    if (!text.empty()) {
      Words += '=';
      Words += text;
    }
  }
  // The same when the value is not the unset one.
  template <typename T>
  void Field(std::string_view name, const T& value, const T& unset, std::string_view text) {
    if (!(value == unset)) Given(name, text);
  }
  void Optional(std::string_view name, const std::optional<std::string>& value) {
    Field(name, value, std::optional<std::string>(), value.value_or(""));
  }
  const std::string& Result() const { return Words; }

 private:
  std::string Words;
};

template <typename T, std::size_t Count>
std::string NameOf(const std::array<TChoice<T>, Count>& choices, T value) {
  for (const auto& [name, choice] : choices) {
    if (choice == value) return std::string(name);
  }
  return "?";
}

void DescribeParts(TDescription& text, const TPartOptions& parts) {
  const TPartOptions unset;
  text.Field("--series", parts.Series, unset.Series, parts.Series ? parts.Series->Name() : "");
  text.Optional("--range", parts.Range);
  text.Optional("--stock", parts.StockFile);
  text.Optional("--column", parts.Column);
  text.Field("--max-new", parts.MaxNew, unset.MaxNew,
             parts.MaxNew ? std::to_string(*parts.MaxNew) : "");
  for (const std::string& excluded : parts.Excluded) text.Given("--exclude", excluded);
}

// --limit, --format and --units of find and divider.
template <typename TOptions>
void DescribeListing(TDescription& text, const TOptions& options) {
  const TOptions unset;
  text.Field("--limit", options.Limit, unset.Limit, std::to_string(options.Limit));
  text.Field("--format", options.Format, unset.Format,
             options.Format ? NameOf(FormatNames, *options.Format) : "");
  text.Field("--units", options.Units, unset.Units, NameOf(UnitsNames, options.Units));
}

std::string Describe(const TCommand& command) {
  if (const auto* request = std::get_if<TTextRequest>(&command)) {
    return "text " + request->Text.substr(0, request->Text.find('\n'));
  }
  if (const auto* grid = std::get_if<TGridOptions>(&command)) {
    TDescription text("grid");
    const TGridOptions unset;
    text.Field("VALUE", grid->ValueText, unset.ValueText, grid->ValueText);
    text.Field("TOLERANCE", grid->ToleranceText, unset.ToleranceText, grid->ToleranceText);
    text.Field("--low-range", grid->LowRange, unset.LowRange, "");
    text.Field("--phases", grid->ShowPhases, unset.ShowPhases, "");
    return text.Result();
  }
  if (const auto* find = std::get_if<TFindOptions>(&command)) {
    TDescription text("find");
    const TFindOptions unset;
    text.Field("TARGET", find->TargetText, unset.TargetText, find->TargetText);
    text.Optional("TOLERANCE", find->ToleranceText);
    DescribeParts(text, find->Parts);
    text.Field("--resistors", find->Resistors, unset.Resistors, std::to_string(find->Resistors));
    text.Field("--connections", find->Connections, unset.Connections,
               NameOf(ConnectionNames, find->Connections));
    text.Field("--sort", find->Order, unset.Order, NameOf(NetworkOrderNames, find->Order));
    DescribeListing(text, *find);
    return text.Result();
  }
  if (const auto* divider = std::get_if<TDividerOptions>(&command)) {
    TDescription text("divider");
    text.Optional("--ratio", divider->RatioText);
    text.Optional("--vin", divider->InputVoltageText);
    text.Optional("--vref", divider->ReferenceVoltageText);
    text.Optional("--vout", divider->OutputVoltageText);
    text.Optional("TOLERANCE", divider->ToleranceText);
    text.Optional("--impedance", divider->ImpedanceText);
    text.Optional("--vref-tolerance", divider->ReferenceToleranceText);
    text.Optional("--max-power", divider->MaxPowerText);
    DescribeParts(text, divider->Parts);
    const TDividerOptions unset;
    text.Field("--worst-case", divider->WorstCase, unset.WorstCase, "");
    text.Field("--legs", divider->Legs, unset.Legs, std::to_string(divider->Legs));
    text.Field("--sort", divider->Order, unset.Order, NameOf(DividerOrderNames, divider->Order));
    DescribeListing(text, *divider);
    return text.Result();
  }
  const auto& series = std::get<TSeriesOptions>(command);
  TDescription text("series");
  const TSeriesOptions unset;
  text.Given("NAME", series.Series.Name());
  text.Optional("--range", series.Range);
  text.Field("--units", series.Units, unset.Units, NameOf(UnitsNames, series.Units));
  return text.Result();
}

// ---- Words that form a command.

struct TCommandCase {
  std::string Words;
  std::string Command;  // as Describe writes it
};

void PrintTo(const TCommandCase& test, std::ostream* out) { *out << '"' << test.Words << '"'; }

// Words as a test name, an option without its dashes: "find --series E96 -- 4k7" is named
// find_series_E96_dashes_4k7.
std::string WordsTestName(const std::string& words) {
  std::string name;
  std::istringstream stream(words);
  for (std::string word; stream >> word;) {
    if (!name.empty()) name += '_';
    if (word == "--") {
      name += "dashes";
    } else {
      name += testing::TextTestName(word.starts_with("--") ? word.substr(2) : word);
    }
  }
  return name.empty() ? "no_words" : name;
}

std::string WordsName(const ::testing::TestParamInfo<TCommandCase>& info) {
  return WordsTestName(info.param.Words);
}

class ParseCommandLineTest : public ::testing::TestWithParam<TCommandCase> {};

TEST_P(ParseCommandLineTest, FormsTheCommand) {
  EXPECT_EQ(Describe(Parse(GetParam().Words)), GetParam().Command);
}

// The first word: a command word, else the grid mode's VALUE when it begins with a digit, a
// sign, a point or a separator, or when "--" comes before it.
INSTANTIATE_TEST_SUITE_P(
    GridMode, ParseCommandLineTest,
    ::testing::Values(TCommandCase{"100 5", "grid VALUE=100 TOLERANCE=5"},
                      TCommandCase{"--low-range --phases 0.47 2",
                                   "grid VALUE=0.47 TOLERANCE=2 --low-range --phases"},
                      TCommandCase{"0.47 2 --phases", "grid VALUE=0.47 TOLERANCE=2 --phases"},
                      TCommandCase{"4.7K 5", "grid VALUE=4.7K TOLERANCE=5"},
                      TCommandCase{".5 1", "grid VALUE=.5 TOLERANCE=1"},
                      TCommandCase{"+5 1", "grid VALUE=+5 TOLERANCE=1"},
                      TCommandCase{",5 1", "grid VALUE=,5 TOLERANCE=1"},
                      TCommandCase{"-5 -1", "grid VALUE=-5 TOLERANCE=-1"},
                      TCommandCase{"-- -100 -200", "grid VALUE=-100 TOLERANCE=-200"},
                      TCommandCase{"-- fnd 5", "grid VALUE=fnd TOLERANCE=5"},
                      TCommandCase{"-- find 5", "grid VALUE=find TOLERANCE=5"},
                      TCommandCase{"e5 1", "grid VALUE=e5 TOLERANCE=1"},
                      TCommandCase{"E24 1", "grid VALUE=E24 TOLERANCE=1"}),
    WordsName);

INSTANTIATE_TEST_SUITE_P(
    Find, ParseCommandLineTest,
    ::testing::Values(
        TCommandCase{"find 4k7", "find TARGET=4k7"},
        TCommandCase{"find -- 4k7 0.1", "find TARGET=4k7 TOLERANCE=0.1"},
        TCommandCase{"find --series e96 --resistors 3 --connections parallel --sort value "
                     "--limit 0 --format json --units rkm -- 4k7 0.1",
                     "find TARGET=4k7 TOLERANCE=0.1 --series=E96 --resistors=3 "
                     "--connections=parallel --sort=value --limit=0 --format=json --units=rkm"},
        // Defaults given as options are the defaults; a series given is given.
        TCommandCase{"find --series E24 --resistors 2 --connections any --sort error --limit 20 "
                     "--units si 4k7",
                     "find TARGET=4k7 --series=E24"},
        // A format given is given: without one, the output chooses (a terminal's is the table).
        TCommandCase{"find --format tsv 4k7", "find TARGET=4k7 --format=tsv"},
        TCommandCase{"find --format table 4k7", "find TARGET=4k7 --format=table"},
        // Given twice, an option counts as given last.
        TCommandCase{"find --series E96 --series=E3 --limit 5 --limit 7 4k7",
                     "find TARGET=4k7 --series=E3 --limit=7"},
        // --exclude takes one value each time, so the target after it stays the target.
        TCommandCase{"find --exclude 4k7 --exclude 1k 2k2",
                     "find TARGET=2k2 --exclude=4k7 --exclude=1k"},
        TCommandCase{"find --stock - --range 1k..10k 3k3",
                     "find TARGET=3k3 --range=1k..10k --stock=-"},
        // A stock file named like a path of Windows' options is a file on every system.
        TCommandCase{"find --stock /parts.txt 3k3", "find TARGET=3k3 --stock=/parts.txt"},
        // A stock list with a series: the series' values join the stock's as new ones.
        TCommandCase{"find --stock bom.csv --column Wert --series e96+E24 --max-new 1 --sort new "
                     "3k3",
                     "find TARGET=3k3 --series=E96+E24 --stock=bom.csv --column=Wert "
                     "--max-new=1 --sort=new"},
        TCommandCase{"series E96+E24 --range 1k..2k", "series NAME=E96+E24 --range=1k..2k"},
        // Values are read by the command, not the parser: these form a command.
        TCommandCase{"find --range 10M..1 --exclude ten 4k7k -1",
                     "find TARGET=4k7k TOLERANCE=-1 --range=10M..1 --exclude=ten"},
        TCommandCase{"find --limit 99999999999999999999999 4k7",
                     "find TARGET=4k7 --limit=" + std::to_string(~std::size_t{0})}),
    WordsName);

INSTANTIATE_TEST_SUITE_P(
    DividerAndSeries, ParseCommandLineTest,
    ::testing::Values(TCommandCase{"divider --ratio 0.5", "divider --ratio=0.5"},
                      TCommandCase{"divider --vin 12 --vout 3.0 --impedance 10k..100k --legs 2 "
                                   "--sort impedance --series E96 -- 1",
                                   "divider --vin=12 --vout=3.0 TOLERANCE=1 --impedance=10k..100k "
                                   "--series=E96 --legs=2 --sort=impedance"},
                      TCommandCase{
                          "divider --vref 0.8 --vout 3.3 --limit 5 --format csv --units plain",
                          "divider --vref=0.8 --vout=3.3 --limit=5 --format=csv --units=plain"},
                      TCommandCase{"divider --vref 0V8 --vout 3V3 --vref-tolerance 1% --max-power "
                                   "250mW --worst-case -- 2",
                                   "divider --vref=0V8 --vout=3V3 TOLERANCE=2 --vref-tolerance=1% "
                                   "--max-power=250mW --worst-case"},
                      TCommandCase{"series E192", "series NAME=E192"},
                      TCommandCase{"series e3 --range 1k..2k --units rkm",
                                   "series NAME=E3 --range=1k..2k --units=rkm"},
                      TCommandCase{"series -- E6", "series NAME=E6"}),
    WordsName);

// -h or --help before "--" asks for the help, whatever else the words hold; --version for the
// version.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCommandLineTest,
    ::testing::Values(
        TCommandCase{"--help",
                     "text usage: kelvaro-cli [--low-range] [--phases] [--] VALUE "
                     "TOLERANCE"},
        TCommandCase{"100 -h",
                     "text usage: kelvaro-cli [--low-range] [--phases] [--] VALUE "
                     "TOLERANCE"},
        TCommandCase{"find --series E97 --help",
                     "text usage: kelvaro-cli find [OPTIONS] [--] TARGET [TOLERANCE]"},
        TCommandCase{"find --bogus 1 2 3 -h",
                     "text usage: kelvaro-cli find [OPTIONS] [--] TARGET [TOLERANCE]"},
        TCommandCase{"series --help x",
                     "text usage: kelvaro-cli series NAME [--range MIN..MAX] [--units "
                     "si|rkm|plain]"},
        TCommandCase{"divider -h",
                     "text usage: kelvaro-cli divider [OPTIONS] (--ratio R | "
                     "--vin V --vout V | --vref V --vout V)"},
        TCommandCase{"--version", "text kelvaro-cli " KELVARO_VERSION}),
    WordsName);

// ---- Words that form no command.

struct TUsageCase {
  std::string Words;
  std::string Message;
  std::string Command;  // whose help the error points to; empty: the program's
};

void PrintTo(const TUsageCase& test, std::ostream* out) { *out << '"' << test.Words << '"'; }

class ParseCommandLineErrorTest : public ::testing::TestWithParam<TUsageCase> {};

TEST_P(ParseCommandLineErrorTest, IsAUsageError) {
  try {
    const TCommand command = Parse(GetParam().Words);
    FAIL() << "formed " << Describe(command);
  } catch (const TUsageError& error) {
    EXPECT_EQ(error.what(), GetParam().Message);
    EXPECT_EQ(error.Command(), GetParam().Command);
  }
}

std::string UsageName(const ::testing::TestParamInfo<TUsageCase>& info) {
  return WordsTestName(info.param.Words);
}

// A first word of letters only is a command word: the nearest command within two edits is named.
INSTANTIATE_TEST_SUITE_P(
    UnknownCommands, ParseCommandLineErrorTest,
    ::testing::Values(
        TUsageCase{"fnd 4k7", "unknown command 'fnd' (did you mean 'find'?)", ""},
        TUsageCase{"fnd", "unknown command 'fnd' (did you mean 'find'?)", ""},
        TUsageCase{"Find 4k7", "unknown command 'Find' (did you mean 'find'?)", ""},
        TUsageCase{"FIND 4k7", "unknown command 'FIND' (did you mean 'find'?)", ""},
        TUsageCase{"fi 4k7", "unknown command 'fi' (did you mean 'find'?)", ""},
        TUsageCase{"serie E24", "unknown command 'serie' (did you mean 'series'?)", ""},
        TUsageCase{"dvidr --ratio 0.5", "unknown command 'dvidr' (did you mean 'divider'?)", ""},
        TUsageCase{"grid 100 5", "unknown command 'grid'", ""},
        TUsageCase{"help", "unknown command 'help'", ""},
        TUsageCase{"x", "unknown command 'x'", ""}),
    UsageName);

INSTANTIATE_TEST_SUITE_P(
    Operands, ParseCommandLineErrorTest,
    ::testing::Values(TUsageCase{"", "missing operand VALUE", ""},
                      TUsageCase{"100", "missing operand TOLERANCE", ""},
                      TUsageCase{"--low-range", "missing operand VALUE", ""},
                      TUsageCase{"100 5 6", "extra operand '6'", ""},
                      TUsageCase{"100 5 -6", "extra operand '-6'", ""},
                      TUsageCase{"find", "missing operand TARGET", "find"},
                      TUsageCase{"find --series E96", "missing operand TARGET", "find"},
                      TUsageCase{"find 4k7 1 3", "extra operand '3'", "find"},
                      TUsageCase{"find -- 4k7 1 --", "extra operand '--'", "find"},
                      TUsageCase{"series", "missing operand NAME", "series"},
                      TUsageCase{"series E3 E6", "extra operand 'E6'", "series"},
                      TUsageCase{"series E24 -- --range", "extra operand '--range'", "series"},
                      TUsageCase{"divider --ratio 0.5 1 2", "extra operand '2'", "divider"}),
    UsageName);

// An unknown option is named without its value, and before a missing operand.
INSTANTIATE_TEST_SUITE_P(
    Options, ParseCommandLineErrorTest,
    ::testing::Values(
        TUsageCase{"--bogus", "unknown option '--bogus'", ""},
        TUsageCase{"--bogus=3 100 5", "unknown option '--bogus'", ""},
        TUsageCase{"-x5 100 5", "unknown option '-x'", ""},
        TUsageCase{"/x 100 5", "extra operand '5'", ""},
        TUsageCase{"--low-range=abc 100 5", "--low-range takes no value: write it alone", ""},
        TUsageCase{"find --version", "unknown option '--version'", "find"},
        TUsageCase{"find --low-range 4k7", "unknown option '--low-range'", "find"},
        TUsageCase{"series E24 --limit 3", "unknown option '--limit'", "series"},
        TUsageCase{"divider --ratio 0.5 --resistors 2", "unknown option '--resistors'", "divider"},
        TUsageCase{"find 4k7 --series", "--series needs a value", "find"},
        TUsageCase{"find 4k7 --format=", "--format needs a value", "find"},
        TUsageCase{"divider --ratio", "--ratio needs a value", "divider"}),
    UsageName);

// A value outside a fixed list of choices, or a count that is not a whole number.
INSTANTIATE_TEST_SUITE_P(
    Choices, ParseCommandLineErrorTest,
    ::testing::Values(
        TUsageCase{"find --series E5 4k7",
                   "--series: 'E5' is not a series: write E3, E6, E12, E24, E48, E96 or E192",
                   "find"},
        TUsageCase{"series E5",
                   "NAME: 'E5' is not a series: write E3, E6, E12, E24, E48, E96 or E192",
                   "series"},
        TUsageCase{"find --resistors 5 4k7", "--resistors: '5' is not 1, 2, 3 or 4", "find"},
        TUsageCase{"find --connections star 4k7",
                   "--connections: 'star' is not any, series or parallel", "find"},
        TUsageCase{"find --sort impedance 4k7",
                   "--sort: 'impedance' is not error, value, worst or new", "find"},
        TUsageCase{"divider --sort value --ratio 0.5",
                   "--sort: 'value' is not error, impedance or new", "divider"},
        TUsageCase{"divider --legs 3 --ratio 0.5", "--legs: '3' is not 1 or 2", "divider"},
        TUsageCase{"find --format xml 4k7", "--format: 'xml' is not table, tsv, csv or json",
                   "find"},
        TUsageCase{"series E24 --units eng",
                   "--units: 'eng' is not a notation: write si, rkm or plain", "series"},
        TUsageCase{"find --limit ten 4k7", "--limit: 'ten' is not a whole number", "find"},
        TUsageCase{"find --limit 1.5 4k7", "--limit: '1.5' is not a whole number", "find"},
        TUsageCase{"find --limit -1 4k7", "--limit: '-1' is not a whole number", "find"},
        TUsageCase{"find --limit +5 4k7", "--limit: '+5' is not a whole number", "find"},
        TUsageCase{"find --stock s.csv --series E96 --max-new one 4k7",
                   "--max-new: 'one' is not a whole number", "find"},
        TUsageCase{"find --series E96+E5 4k7",
                   "--series: 'E5' is not a series: write E3, E6, E12, E24, E48, E96 or E192",
                   "find"},
        TUsageCase{"find --series E96+ 4k7",
                   "--series: 'E96+' is not a series: write E3, E6, E12, E24, E48, E96 or E192, "
                   "or several joined by + (E96+E24)",
                   "find"},
        TUsageCase{"series E24+e24", "NAME: 'E24+e24' names E24 twice", "series"}),
    UsageName);

// Options that exclude or need each other.
INSTANTIATE_TEST_SUITE_P(
    Combinations, ParseCommandLineErrorTest,
    ::testing::Values(
        TUsageCase{"find --max-new 1 --series E96 4k7", std::string(NewPartsMessage), "find"},
        TUsageCase{"find --max-new 1 --stock parts.txt 4k7", std::string(NewPartsMessage), "find"},
        TUsageCase{"find --sort new --stock parts.txt 4k7", std::string(NewPartsMessage), "find"},
        TUsageCase{"divider --sort new --series E96 --ratio 0.5", std::string(NewPartsMessage),
                   "divider"},
        TUsageCase{"find --column Value 4k7",
                   "--column names a column of a stock file: give --stock", "find"},
        TUsageCase{"find --limit 0 4k7",
                   "--limit 0 lists every network in the window: give a TOLERANCE", "find"},
        TUsageCase{"divider --limit 0 --ratio 0.5",
                   "--limit 0 lists every pair in the window: give a TOLERANCE", "divider"},
        TUsageCase{"divider --worst-case --ratio 0.5", std::string(DividerWorstCaseWindowMessage),
                   "divider"},
        TUsageCase{"divider --vin 12 --vout 3.3 --vref-tolerance 1",
                   std::string(ReferenceToleranceMessage), "divider"},
        TUsageCase{"divider --ratio 0.25 --vref-tolerance 1",
                   std::string(ReferenceToleranceMessage), "divider"},
        TUsageCase{"divider --ratio 0.25 --max-power 1", std::string(MaxPowerMessage), "divider"},
        TUsageCase{"divider", "give --ratio R, or --vin V and --vout V, or --vref V and --vout V",
                   "divider"},
        TUsageCase{"divider --ratio 0.5 --vout 3",
                   "give --ratio R, or --vin V and --vout V, or --vref V and --vout V", "divider"},
        TUsageCase{"divider --vin 5",
                   "give --ratio R, or --vin V and --vout V, or --vref V and --vout V", "divider"},
        TUsageCase{"divider --vin 5 --vref 1 --vout 2",
                   "give --ratio R, or --vin V and --vout V, or --vref V and --vout V", "divider"}),
    UsageName);

// ---- The suggestion's distance.

struct TEditCase {
  std::string From;
  std::string To;
  std::size_t Edits;
};

void PrintTo(const TEditCase& test, std::ostream* out) { *out << test.From << " -> " << test.To; }

class EditDistanceTest : public ::testing::TestWithParam<TEditCase> {};

TEST_P(EditDistanceTest, CountsTheEdits) {
  EXPECT_EQ(EditDistance(GetParam().From, GetParam().To), GetParam().Edits);
  EXPECT_EQ(EditDistance(GetParam().To, GetParam().From), GetParam().Edits);
}

INSTANTIATE_TEST_SUITE_P(
    Words, EditDistanceTest,
    ::testing::Values(TEditCase{"find", "find", 0}, TEditCase{"FiNd", "find", 0},
                      TEditCase{"fnd", "find", 1}, TEditCase{"fimd", "find", 1},
                      TEditCase{"findd", "find", 1}, TEditCase{"fnid", "find", 1},
                      TEditCase{"ifnd", "find", 1}, TEditCase{"dfin", "find", 2},
                      TEditCase{"", "find", 4}, TEditCase{"grid", "find", 3},
                      TEditCase{"serie", "series", 1}, TEditCase{"dvidr", "divider", 2}),
    [](const auto& testInfo) {
      return testing::TextTestName(testInfo.param.From) + "_to_" +
             testing::TextTestName(testInfo.param.To);
    });

TEST(NearestWordTest, IsTheFirstOfTheNearestWithinTheEdits) {
  constexpr std::array<std::string_view, 3> Words = {"find", "divider", "series"};
  EXPECT_EQ(NearestWord("fnd", Words, 2), "find");
  EXPECT_EQ(NearestWord("seres", Words, 2), "series");
  EXPECT_EQ(NearestWord("grid", Words, 2), std::nullopt);
  EXPECT_EQ(NearestWord("grid", Words, 3), "find");
  // "fin" is one edit from both: the first listed wins.
  constexpr std::array<std::string_view, 2> Ties = {"find", "fine"};
  EXPECT_EQ(NearestWord("fin", Ties, 2), "find");
}

}  // namespace
}  // namespace kelvaro::cli
