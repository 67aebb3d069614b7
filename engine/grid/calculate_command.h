#pragma once

#include <string>
#include <string_view>

#include "grid/find_combinations.h"
#include "grid/result_table.h"

namespace kelvaro {

// Status bar panels written by the command: 0 holds the count, 1 the phase or message.
inline constexpr int CountPanel = 0;
inline constexpr int MessagePanel = 1;
inline constexpr std::string_view InputAgainText = "error  input again";
inline constexpr std::string_view CompleteText = "complete";

struct TCalculateInputs {
  std::string ValueText;      // ohms
  std::string ToleranceText;  // percent
  bool LowRange = false;      // "0.01-100K ohm"
  std::string DecimalSeparator = ".";
};

// Where the command writes: the status bar's panels, the result grid and its repaint.
class TCalculateTarget {
 public:
  virtual ~TCalculateTarget() = default;
  virtual void SetStatusText(int panel, std::string_view text) = 0;
  // The grid's cells are about to be rewritten (legend rows, row count, heading, result rows).
  virtual TResultTable& BeginGridWrite() = 0;
  // The grid has been rewritten; the command then writes the count and "complete", then repaints.
  virtual void EndGridWrite() = 0;
  virtual void RepaintGrid() = 0;
};

// The calculate command: reads the inputs, converts them, runs the engine with its phases and
// count shown in the status panels, then writes the grid, the count and "complete" and repaints.
// Raises EConvertError or EOverflow and stops where it is; the grid is written only after the
// engine has finished, so a failed command never changes it.
void RunCalculateCommand(const TCalculateInputs& inputs, TCombinationEngine& engine,
                         TCalculateTarget& target);

}  // namespace kelvaro
