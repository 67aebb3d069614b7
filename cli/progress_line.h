#pragma once

// The line on standard error that shows a search running for more than about a second, when
// standard error is a terminal (never when it is a file or a pipe): the phase of how many, its
// steps done of how many, and the lines written so far, rewritten in place at most ten times a
// second and erased when the command ends. Text only (a carriage return and spaces), no terminal
// codes.
//
//   kelvaro-cli divider: phase 2 of 3, sweeping 412,345 of 1,845,234 legs; 0 lines written
//
// While it is shown, Ctrl+C erases it and ends the program at once, as the signal would have
// without it. When standard output is the same terminal the line is erased before the listing's
// first block and not shown again, so that the two never mix.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "search/search_hooks.h"

namespace kelvaro::cli {

class TProgressLine {
 public:
  // `command` names the search ("find", "divider"); `sweepSteps` what a step of its sweeps is
  // ("legs"), or empty to show the sweeps as a share.
  TProgressLine(std::string_view command, std::string_view sweepSteps);
  ~TProgressLine();
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;

  // The hooks that feed the line; none when it is never shown.
  TSearchHooks Hooks();

  // A block of the listing is about to be written to standard output.
  void BeforeOutput(std::string_view block);
  // It has been written.
  void AfterOutput();

 private:
  using TClock = std::chrono::steady_clock;

  void Show(const TSearchPhaseProgress& phase);
  void Draw(bool force);
  void Erase();

  bool Enabled;
  bool OutputIsTerminal;
  std::string Command;
  std::string SweepSteps;
  TClock::time_point Start;
  TClock::time_point LastDrawn;
  TSearchPhaseProgress Phase;
  bool Searching = true;
  std::uint64_t Lines = 0;
  std::size_t Shown = 0;  // characters of the line on the terminal
};

}  // namespace kelvaro::cli
