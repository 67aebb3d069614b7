#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "listing/text_output.h"
#include "progress_line.h"

namespace kelvaro::cli {

// A write to the output failed; Error is the errno value of the failure (EPIPE when the reader of
// a pipe has gone, 0 when the C library gave none).
struct TWriteError {
  int Error = 0;
};

// Standard output (or another stream) as a listing's text output: every block written is
// checked, so that a full disk or a closed descriptor is noticed at once rather than lost at exit.
// A failed write raises TWriteError.
class TCheckedOutput final : public TTextOutput {
 public:
  explicit TCheckedOutput(std::FILE* stream) : Stream(stream) {}

  // Writes what is buffered and makes sure it has left the process.
  void Flush() override;

  // The progress line told of each block written, or none.
  void SetProgressLine(TProgressLine* line) { Progress = line; }

 private:
  std::FILE* Stream;
  TProgressLine* Progress = nullptr;
};

}  // namespace kelvaro::cli
