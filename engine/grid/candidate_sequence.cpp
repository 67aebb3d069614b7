#include "grid/candidate_sequence.h"

namespace kelvaro {

void GenerateCandidates(bool LowRange, const std::function<void(const TCombination&)>& visit) {
  const TValueTable table = BuildValueTable(LowRange);
  const TExtended one = TExtended::FromDouble(1.0);
  for (const TGridSeries& series : GridSeries) {
    const auto record = [&series](std::string_view connection, double total, double a, double b) {
      return TCombination{total, series.Label, connection, a, b};
    };
    for (int decadeA = 0; decadeA < DecadeCount; ++decadeA) {
      for (int rowA = 0; rowA < series.Rows; ++rowA) {
        const double a = EntryValue(table, EntryOf(rowA, decadeA));
        visit(record(SingleConnection, a, a, 0.0));
        for (int decadeB = 0; decadeB < DecadeCount; ++decadeB) {
          for (int rowB = 0; rowB < series.Rows; ++rowB) {
            const double b = EntryValue(table, EntryOf(rowB, decadeB));
            const TExtended extendedA = TExtended::FromDouble(a);
            const TExtended extendedB = TExtended::FromDouble(b);
            visit(record(SeriesConnection, SeriesTotal(extendedA, extendedB), a, b));
            visit(
                record(ParallelConnection, ParallelTotal(one / extendedA, one / extendedB), a, b));
          }
        }
      }
    }
  }
}

}  // namespace kelvaro
