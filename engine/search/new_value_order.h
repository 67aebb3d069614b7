#pragma once

// The order of --sort new, shared by both searches: results ranked by how many distinct new values
// they use (parts.h), fewest first, and equal counts by the search's own ranking by error.
//
// The search runs once for each count of new values, 0 up to the most a result may use, each run
// taking exactly that count (TNewValues{count, count}) and handing over its results in its
// ranking; a search of the N best asks each run for what the runs before it left short of N and
// stops once it has N. Each run thus sweeps as a search of its own (up to one more run than a
// result has parts), and the hooks see one progress rising over all of them, the phases of each
// run counted among those of all (a run that the N best make unnecessary ends the progress
// early). The N best are held until every run has ended, then told to Found and handed over; a
// whole window is handed over run by run, each run's results (and its count, to Found) once its
// phases end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/parts.h"
#include "search/search_hooks.h"

namespace kelvaro {

// run(newValues, limit, hooks, sink) runs the search with those bounds on new values and that
// limit, handing each result to sink. `most` is the most new values a result may use, `parts` the
// most parts a result has, `newParts` how many of the query's parts are new.
template <class TResult, class TRun, class TSink>
void RunByNewValues(std::uint32_t most, std::uint32_t parts, std::size_t newParts,
                    std::size_t limit, const TSearchHooks& hooks, const TRun& run,
                    const TSink& onResult) {
  const std::uint32_t last =
      static_cast<std::uint32_t>(std::min<std::size_t>({most, parts, newParts}));
  std::vector<TResult> best;  // the N best, held until every run has ended
  std::size_t handed = 0;
  for (std::uint32_t count = 0; count <= last; ++count) {
    TSearchHooks runHooks;
    runHooks.StopRequested = hooks.StopRequested;
    if (limit == 0) runHooks.Found = hooks.Found;
    if (hooks.Progress) {
      runHooks.Progress = [&hooks, count, last](double done) {
        hooks.Progress((count + done) / (last + 1));
      };
    }
    if (hooks.Phases) {
      runHooks.Phases = [&hooks, count, last](const TSearchPhaseProgress& phase) {
        TSearchPhaseProgress all = phase;
        all.Index = static_cast<int>(count) * phase.Phases + phase.Index;
        all.Phases = static_cast<int>(last + 1) * phase.Phases;
        hooks.Phases(all);
      };
    }
    run(TNewValues{count, count}, limit == 0 ? 0 : limit - handed, runHooks,
        [&](const TResult& result) {
          ++handed;
          if (limit == 0) {
            onResult(result);
          } else {
            best.push_back(result);
          }
        });
    if (limit != 0 && handed >= limit) break;
  }
  if (hooks.Progress) hooks.Progress(1.0);
  if (limit == 0) return;
  if (hooks.Found) hooks.Found(best.size());
  for (const TResult& result : best) onResult(result);
}

}  // namespace kelvaro
