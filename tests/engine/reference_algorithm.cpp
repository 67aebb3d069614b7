#include "reference_algorithm.h"

#include <cmath>
#include <memory>

#include "arithmetic/errors.h"

namespace kelvaro::reference {
namespace {

double Store(long double value) {
  const auto stored = static_cast<double>(value);
  if (std::isinf(stored)) throw EOverflow();
  return stored;
}

// Lists indexed from 1 to MaxCombinations; element 0 is never used.
using TList = std::vector<TCombination>;

struct TState {
  double Table[25][DecadeCount + 1] = {};  // [row 1..24][decade 1..8]
  TList Candidates = TList(MaxCombinations + 1);
  int CandidateCount = 0;
  TList Results = TList(MaxCombinations + 1);
  int ResultCount = 0;
};

void BuildTable(TState& s, bool lowRange) {
  for (int r = 1; r <= 24; ++r) s.Table[r][1] = StandardValues[static_cast<std::size_t>(r - 1)];
  if (lowRange) {
    for (int r = 1; r <= 24; ++r)
      s.Table[r][1] = Store(static_cast<long double>(s.Table[r][1]) / 100.0L);
  }
  for (int d = 1; d <= DecadeCount - 1; ++d) {
    for (int r = 1; r <= 24; ++r)
      s.Table[r][d + 1] = Store(static_cast<long double>(s.Table[r][d]) * 10.0L);
  }
}

void Append(TState& s, double total, const char* label, const char* connection, double a,
            double b) {
  TCombination& c = s.Candidates[static_cast<std::size_t>(++s.CandidateCount)];
  c.Total = total;
  c.Standard = TShortText<4>(label);
  c.Connection = TShortText<8>(connection);
  c.ValueA = a;
  c.ValueB = b;
}

void GenerateSeries(TState& s, const char* label, int rows) {
  for (int d = 1; d <= DecadeCount; ++d) {
    for (int r = 1; r <= rows; ++r) {
      const double a = s.Table[r][d];
      Append(s, a, label, "single", a, 0.0);
      for (int d2 = 1; d2 <= DecadeCount; ++d2) {
        for (int r2 = 1; r2 <= rows; ++r2) {
          const double b = s.Table[r2][d2];
          const long double la = a;
          const long double lb = b;
          const double seriesTotal = Store(la + lb);
          const double parallelTotal = Store(1.0L / ((1.0L / la) + (1.0L / lb)));
          Append(s, seriesTotal, label, "series", a, b);
          Append(s, parallelTotal, label, "parallel", a, b);
        }
      }
    }
  }
}

}  // namespace

TReferenceRun FindCombinations(double value, double tolerance, bool lowRange,
                               std::vector<std::string>* eventsOnFailure) {
  auto s = std::make_unique<TState>();
  TReferenceRun run;
  auto phase = [&run, eventsOnFailure](const char* label) {
    run.Events.emplace_back(label);
    if (eventsOnFailure != nullptr) *eventsOnFailure = run.Events;
  };

  BuildTable(*s, lowRange);
  s->CandidateCount = 0;
  phase("E6 generating...");
  GenerateSeries(*s, "E6", 6);
  phase("E12 generating...");
  GenerateSeries(*s, "E12", 12);
  phase("E24 generating...");
  GenerateSeries(*s, "E24", 24);

  phase("tolerance extracting...");
  const long double p = static_cast<long double>(value) * static_cast<long double>(tolerance);
  run.LowerBound = Store(static_cast<long double>(value) - p);
  run.UpperBound = Store(p + static_cast<long double>(value));
  for (int i = 1; i <= s->CandidateCount; ++i) {
    const TCombination& c = s->Candidates[static_cast<std::size_t>(i)];
    if (run.LowerBound <= c.Total && c.Total <= run.UpperBound) {
      s->Results[static_cast<std::size_t>(++s->ResultCount)] = c;
    }
  }
  run.Selected = s->ResultCount;

  phase("duplicate extracting...");
  const int n = s->ResultCount;
  TList& r = s->Results;
  for (int j = 1; j <= n; ++j) {
    for (int k = 1; k <= n; ++k) {
      if (k == j) continue;
      const TCombination& rj = r[static_cast<std::size_t>(j)];
      TCombination& rk = r[static_cast<std::size_t>(k)];
      if (rj.Total == rk.Total && rj.Standard == rk.Standard && rj.Connection == rk.Connection &&
          rj.ValueA == rk.ValueB && rj.ValueB == rk.ValueA) {
        rk.Total = -1.0;
        ++run.Marked;
      }
    }
  }

  phase("trash extracting...");
  int kept = 0;
  for (int i = 1; i <= n; ++i) {
    if (r[static_cast<std::size_t>(i)].Total > 0)
      r[static_cast<std::size_t>(++kept)] = r[static_cast<std::size_t>(i)];
  }
  s->ResultCount = kept;
  run.Events.push_back("count " + std::to_string(kept));

  phase("sorting...");
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    ++run.SortPasses;
    for (int i = 1; i <= kept - 1; ++i) {
      if (r[static_cast<std::size_t>(i)].Total > r[static_cast<std::size_t>(i + 1)].Total) {
        std::swap(r[static_cast<std::size_t>(i)], r[static_cast<std::size_t>(i + 1)]);
        exchanged = true;
      }
    }
  }

  run.Candidates.assign(s->Candidates.begin() + 1, s->Candidates.begin() + 1 + s->CandidateCount);
  run.Results.assign(r.begin() + 1, r.begin() + 1 + kept);
  return run;
}

}  // namespace kelvaro::reference
