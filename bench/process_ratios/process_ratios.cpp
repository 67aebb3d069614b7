// kelvaro_process_ratios: kelvaro-cli's whole process against the floors of this machine, run in
// pairs of processes, round after round, so that both programs of a pair meet the same machine
// state (which the order within a pair alternates). Prints the minimum and the median wall time
// of each program and their ratios, and the peak resident memory of the default window against
// the trivial program. Standard output of every run goes to /dev/null.
//
// usage: kelvaro_process_ratios KELVARO_CLI TRIVIAL_PROGRAM WRITE_BYTES_PROGRAM [ROUNDS]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

using TCommand = std::vector<std::string>;

struct TRun {
  double Milliseconds = 0.0;
  long PeakKilobytes = 0;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "kelvaro_process_ratios: %s\n", what.c_str());
  std::exit(1);
}

// Runs the command with its standard output to `outputPath`; the wall time from the spawn to the
// end of the wait, and the child's peak resident set.
TRun Run(const TCommand& command, const char* outputPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath,
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> arguments;
  for (const std::string& argument : command)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) {
    Fail("cannot run " + command[0]);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) Fail("lost " + command[0]);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(command[0] + " failed");
  return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

struct TFigures {
  double Min = 0.0;
  double Median = 0.0;
};

TFigures FiguresOf(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return {samples.front(), samples[samples.size() / 2]};
}

struct TPair {
  std::vector<TRun> First;
  std::vector<TRun> Second;
};

TPair RunPairs(const TCommand& first, const TCommand& second, int rounds) {
  TPair pair;
  Run(first, "/dev/null");  // once each beforehand: page cache and the loader's first use
  Run(second, "/dev/null");
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      pair.First.push_back(Run(first, "/dev/null"));
      pair.Second.push_back(Run(second, "/dev/null"));
    } else {
      pair.Second.push_back(Run(second, "/dev/null"));
      pair.First.push_back(Run(first, "/dev/null"));
    }
  }
  return pair;
}

std::vector<double> TimesOf(const std::vector<TRun>& runs) {
  std::vector<double> times;
  for (const TRun& run : runs) times.push_back(run.Milliseconds);
  return times;
}

// The command as it reads: the program's name without its directory, then its arguments.
std::string Joined(const TCommand& command) {
  std::string text = command[0].substr(command[0].find_last_of('/') + 1);
  for (std::size_t i = 1; i < command.size(); ++i) text += " " + command[i];
  return text;
}

void PrintPair(const std::string& firstName, const std::string& secondName, const TPair& pair) {
  const TFigures first = FiguresOf(TimesOf(pair.First));
  const TFigures second = FiguresOf(TimesOf(pair.Second));
  std::printf("  %-40s %8.2f ms %8.2f ms\n", firstName.c_str(), first.Min, first.Median);
  std::printf("  %-40s %8.2f ms %8.2f ms\n", secondName.c_str(), second.Min, second.Median);
  std::printf("  %-40s %8.2f    %8.2f\n\n", "ratio", first.Min / second.Min,
              first.Median / second.Median);
}

long MedianPeak(const std::vector<TRun>& runs) {
  std::vector<long> peaks;
  for (const TRun& run : runs) peaks.push_back(run.PeakKilobytes);
  std::sort(peaks.begin(), peaks.end());
  return peaks[peaks.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr,
                 "usage: kelvaro_process_ratios KELVARO_CLI TRIVIAL_PROGRAM WRITE_BYTES_PROGRAM "
                 "[ROUNDS]\n");
    return 2;
  }
  const std::string cli = argv[1];
  const int rounds = argc == 5 ? std::atoi(argv[4]) : 20;
  if (rounds < 1) Fail("ROUNDS must be a positive number");

  // The widest window's output, for the program that writes the same bytes.
  char widestPath[] = "/tmp/kelvaro_widest_XXXXXX";
  const int widestFile = mkstemp(widestPath);
  if (widestFile < 0) Fail("cannot make a temporary file");
  close(widestFile);
  const TCommand widest = {cli, "--", "100000000", "100"};
  Run(widest, widestPath);
  std::ifstream written(widestPath, std::ios::binary);
  const auto widestBytes = std::distance(std::istreambuf_iterator<char>(written), {});

  const TCommand defaults = {cli, "100", "5"};
  const TCommand trivial = {argv[2]};
  const TCommand writeBytes = {argv[3], widestPath};

  std::printf("%d rounds of pairs; wall time per process, min and median\n\n", rounds);
  const TPair defaultsPair = RunPairs(defaults, trivial, rounds);
  PrintPair(Joined(defaults), "trivial C++ program", defaultsPair);
  const TPair widestPair = RunPairs(widest, writeBytes, rounds);
  PrintPair(Joined(widest), "write the same " + std::to_string(widestBytes) + " bytes", widestPair);
  unlink(widestPath);

  const long defaultsPeak = MedianPeak(defaultsPair.First);
  const long trivialPeak = MedianPeak(defaultsPair.Second);
  std::printf("peak resident memory, median\n");
  std::printf("  %-40s %8ld KB\n", Joined(defaults).c_str(), defaultsPeak);
  std::printf("  %-40s %8ld KB\n", "trivial C++ program", trivialPeak);
  std::printf("  %-40s %8.2f\n", "ratio",
              static_cast<double>(defaultsPeak) / static_cast<double>(trivialPeak));
  return 0;
}
