#include "series_command.h"

#include "listing/part_list.h"
#include "notation/resistance_text.h"
#include "search/e_series.h"

namespace kelvaro::cli {

void RunSeriesCommand(const TSeriesOptions& options, TCheckedOutput& output) {
  const TResistanceRange range = RangeOption(options.Range);
  for (const TUnionMember& member : UnionMembers(options.Series, range.Min, range.Max)) {
    AppendResistanceText(output.Text(), member.Value, options.Units);
    output.Write('\n');
  }
}

}  // namespace kelvaro::cli
