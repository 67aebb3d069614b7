#include "progress_line.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kelvaro::cli {

namespace {

// A search shown once it has run this long, and redrawn at most this often.
constexpr std::chrono::milliseconds ShowAfter{1000};
constexpr std::chrono::milliseconds RedrawEvery{100};

bool IsTerminal(std::FILE* stream) {
#if defined(_WIN32)
  return _isatty(_fileno(stream)) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

// 1845234 -> "1,845,234"
std::string GroupedDigits(std::uint64_t value) {
  std::string digits = std::to_string(value);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

std::string_view PhaseWords(TSearchPhase phase) {
  switch (phase) {
    case TSearchPhase::BuildingLegs:
      return "building legs";
    case TSearchPhase::Sweeping:
      return "sweeping";
    case TSearchPhase::Sorting:
      return "sorting";
  }
  return "";
}

#if !defined(_WIN32)
// What erases the line from a signal handler: a carriage return, spaces over the line, and a
// carriage return, written with the one call a handler may make.
constexpr std::size_t MaxLine = 200;
char EraseText[MaxLine + 2];
volatile std::sig_atomic_t EraseLength = 0;

extern "C" void EraseAndInterrupt(int signal) {
  if (EraseLength > 0) {
    [[maybe_unused]] const auto written =
        write(STDERR_FILENO, EraseText, static_cast<std::size_t>(EraseLength));
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

}  // namespace

TProgressLine::TProgressLine(std::string_view command, std::string_view sweepSteps)
    : Enabled(IsTerminal(stderr)),
      OutputIsTerminal(IsTerminal(stdout)),
      Command(command),
      SweepSteps(sweepSteps),
      Start(TClock::now()),
      LastDrawn(Start) {
#if !defined(_WIN32)
  if (Enabled) std::signal(SIGINT, EraseAndInterrupt);
#endif
}

TProgressLine::~TProgressLine() {
  Erase();
#if !defined(_WIN32)
  if (Enabled) std::signal(SIGINT, SIG_DFL);
#endif
}

TSearchHooks TProgressLine::Hooks() {
  if (!Enabled) return {};
  TSearchHooks hooks;
  hooks.Phases = [this](const TSearchPhaseProgress& phase) { Show(phase); };
  return hooks;
}

void TProgressLine::Show(const TSearchPhaseProgress& phase) {
  Phase = phase;
  Draw(false);
}

void TProgressLine::BeforeOutput(std::string_view block) {
  if (!Enabled) return;
  Searching = false;
  Lines += static_cast<std::uint64_t>(std::count(block.begin(), block.end(), '\n'));
  if (OutputIsTerminal) {
    Erase();
    Enabled = false;
  }
}

void TProgressLine::AfterOutput() { Draw(false); }

void TProgressLine::Draw(bool force) {
  if (!Enabled) return;
  const TClock::time_point now = TClock::now();
  if (!force && (now - Start < ShowAfter || now - LastDrawn < RedrawEvery)) return;
  LastDrawn = now;
  std::string line = "kelvaro-cli " + Command + ": ";
  if (Searching) {
    line += "phase " + std::to_string(Phase.Index + 1) + " of " + std::to_string(Phase.Phases) +
            ", " + std::string(PhaseWords(Phase.Phase)) + " ";
    if (Phase.Phase == TSearchPhase::Sweeping && !SweepSteps.empty()) {
      line += GroupedDigits(Phase.Done) + " of " + GroupedDigits(Phase.Steps) + " " + SweepSteps;
    } else {
      line += std::to_string(Phase.Done * 100 / std::max<std::uint64_t>(Phase.Steps, 1)) + " %";
    }
    line += "; ";
  }
  line += GroupedDigits(Lines) + (Lines == 1 ? " line" : " lines") + " written";
  const std::size_t length = line.size();
  if (length < Shown) line.append(Shown - length, ' ');
  std::fputc('\r', stderr);
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  Shown = length;
#if !defined(_WIN32)
  const std::size_t erase = std::min(std::max(Shown, line.size()), MaxLine);
  EraseText[0] = '\r';
  std::fill(EraseText + 1, EraseText + 1 + erase, ' ');
  EraseText[erase + 1] = '\r';
  EraseLength = static_cast<std::sig_atomic_t>(erase + 2);
#endif
}

void TProgressLine::Erase() {
  if (!Enabled || Shown == 0) return;
  std::fputc('\r', stderr);
  std::fputs(std::string(Shown, ' ').c_str(), stderr);
  std::fputc('\r', stderr);
  std::fflush(stderr);
  Shown = 0;
#if !defined(_WIN32)
  EraseLength = 0;
#endif
}

}  // namespace kelvaro::cli
