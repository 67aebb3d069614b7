#include "series_command.h"

#include "e_series.h"
#include "part_list.h"
#include "resistance_text.h"

namespace kelvaro::cli {

void RunSeriesCommand(const TSeriesOptions& options, TCheckedOutput& output) {
  const TResistanceRange range = RangeOption(options.Range);
  for (const double value : SeriesValues(options.Series, range.Min, range.Max)) {
    AppendResistanceText(output.Text(), value, options.Units);
    output.Write('\n');
  }
}

}  // namespace kelvaro::cli
