#pragma once

// Number texts of a long listing, each formatted once for a run of rows that share it: in a
// listing by error, networks of equal totals (and so equal errors) often follow each other, and
// the errors of each sign grow through the values one text stands for. Only formatted texts are
// ever written: a wrong guess costs one formatting, never a wrong text.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "notation/error_percent_text.h"

namespace kelvaro {

// The text of a number, formatted again only when the number differs from the last one.
class TRepeatedNumber {
 public:
  using TWriter = void (*)(std::string&, double);
  explicit TRepeatedNumber(TWriter writer) : Writer(writer) {}

  std::string_view Text(double value) {
    if (Written.empty() || std::bit_cast<std::uint64_t>(value) != LastBits) {
      Written.clear();
      Writer(Written, value);
      LastBits = std::bit_cast<std::uint64_t>(value);
    }
    return Written;
  }

 private:
  TWriter Writer;
  std::uint64_t LastBits = 0;
  std::string Written;
};

// The error texts of a listing (AppendErrorPercentText). Rounding to four digits is monotone, so
// the errors written as one text form an interval: once two errors of one sign are seen to give
// the same text, every error between them gives it too. On each new text the error where the text
// next changes is estimated and the double just short of it formatted as well; in a listing by
// error, the errors of each sign then grow through that interval with no formatting.
class TErrorTexts {
 public:
  std::string_view Text(double error) {
    TRun& run = Runs[std::signbit(error) ? 1 : 0];
    if (run.Text.empty() || !(run.Low <= error && error <= run.High)) Start(run, error);
    return run.Text;
  }

 private:
  // Errors from Low to High (of one sign) all written as Text.
  struct TRun {
    double Low = 0.0;
    double High = 0.0;
    std::string Text;
  };

  void Start(TRun& run, double error) {
    run.Text.clear();
    AppendErrorPercentText(run.Text, error);
    run.Low = error;
    run.High = error;
    const double magnitude = std::fabs(error);
    if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return;
    // Four digits of the magnitude step by 10^(exponent - 3); the text changes half a step above
    // the magnitude rounded to its step.
    const double step = std::pow(10.0, std::floor(std::log10(magnitude)) - 3.0);
    const double change = (std::round(magnitude / step) + 0.5) * step;
    const double probe = std::copysign(std::nextafter(std::nextafter(change, 0.0), 0.0), error);
    if (!std::isfinite(probe)) return;
    Probe.clear();
    AppendErrorPercentText(Probe, probe);
    if (Probe != run.Text) return;
    run.Low = std::min(run.Low, probe);
    run.High = std::max(run.High, probe);
  }

  std::array<TRun, 2> Runs;  // positive errors (and +0), negative ones (and -0)
  std::string Probe;         // the text of the double just short of the estimated change
};

}  // namespace kelvaro
