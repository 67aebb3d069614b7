// A search on a job of its own, followed and stopped through the searches' hooks: its progress
// rises from 0 to 1, a stop asked while it runs ends it with ESearchCancelled (rather than with
// its rows), and the jobs let go of are kept until they have ended.

#include "search_job.h"

#include <QtTest>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "listed_rows.h"
#include "listing/text_output.h"

using namespace kelvaro;

namespace {

// Every network of three E192 parts within 2 % of 4k7: seconds of work, 10 million rows.
std::shared_ptr<const TFindListing> LongListing() {
  TFindRequest request;
  request.TargetText = "4k7";
  request.ToleranceText = "2";
  request.Parts.Series = TSeries::E192;
  request.Resistors = 3;
  request.Limit = 0;
  return std::make_shared<const TFindListing>(request);
}

enum TEnd { Running, Listed, Cancelled, Failed };

}  // namespace

class TSearchJobTest : public QObject {
  Q_OBJECT

 private slots:
  void ProgressRisesAndAStopEndsTheSearch();
  void ASearchLeftAloneListsItsRows();
  void RetiredJobsAreKeptUntilTheyEnd();
  void ASaveRunAgainFollowsTheRowsWritten();
};

void TSearchJobTest::ProgressRisesAndAStopEndsTheSearch() {
  std::atomic<TEnd> end{Running};
  const auto listing = LongListing();
  TSearchJob job(
      [&](TSearchControl& control) {
        try {
          ListFind(listing, control);
          end = Listed;
        } catch (const ESearchCancelled&) {
          end = Cancelled;
        } catch (...) {
          end = Failed;
        }
      },
      [] {});
  // The progress, sampled until the search has done a part of its sweeps: from 0 to 1, never
  // falling (before the first report it is -1, not known).
  double last = -1;
  QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        const double done = job.Control().Progress();
        if (done < last) qFatal("progress fell from %g to %g", last, done);
        last = done;
        return done > 0;
      }(),
      60000);
  QVERIFY(last <= 1);
  QCOMPARE(end.load(), Running);
  job.Control().RequestStop();
  QTRY_VERIFY_WITH_TIMEOUT(job.Ended(), 60000);
  QCOMPARE(end.load(), Cancelled);
}

void TSearchJobTest::ASearchLeftAloneListsItsRows() {
  TFindRequest request;
  request.TargetText = "4k7";
  request.Parts.Series = TSeries::E96;
  std::shared_ptr<const TListedRows> rows;
  double progress = -1;
  TSearchJob job(
      [&](TSearchControl& control) {
        rows = ListFind(std::make_shared<const TFindListing>(request), control);
        progress = control.Progress();
      },
      [] {});
  QTRY_VERIFY_WITH_TIMEOUT(job.Ended(), 60000);
  QVERIFY(rows);
  QCOMPARE(rows->RowCount(), std::size_t{20});
  QCOMPARE(progress, 1.0);
}

void TSearchJobTest::RetiredJobsAreKeptUntilTheyEnd() {
  TRetiredJobs retired;
  std::atomic<bool> release{false};
  auto job = std::make_unique<TSearchJob>(
      [&](TSearchControl& control) {
        while (!release && !control.StopRequested()) QThread::msleep(1);
      },
      [] {});
  TSearchJob* watched = job.get();
  retired.Retire(std::move(job));
  // Retiring asks the job to stop; it is kept until its work has returned.
  QVERIFY(watched->Control().StopRequested());
  QTRY_VERIFY_WITH_TIMEOUT(watched->Ended(), 60000);
  retired.Collect();
  QCOMPARE(retired.Count(), std::size_t{0});
  // A job whose work has not returned stays.
  auto stubborn = std::make_unique<TSearchJob>(
      [&](TSearchControl&) {
        while (!release) QThread::msleep(1);
      },
      [] {});
  retired.Retire(std::move(stubborn));
  retired.Collect();
  QCOMPARE(retired.Count(), std::size_t{1});
  release = true;
}

namespace {

// Keeps the progress at each block written, the text itself let go.
class TProgressAtEachBlock final : public TTextOutput {
 public:
  explicit TProgressAtEachBlock(const TSearchControl& control) : Control(control) {}
  void Flush() override {
    Seen.push_back(Control.Progress());
    Buffer.clear();
  }
  std::vector<double> Seen;

 private:
  const TSearchControl& Control;
};

}  // namespace

// A save of a whole window beyond the rows held runs the search again: its phases fill the first
// share of the progress, and the rows written the rest, rising to 1 as the last ones are written
// (before, the bar stood at 1 from the first row to the last).
void TSearchJobTest::ASaveRunAgainFollowsTheRowsWritten() {
  TFindRequest request;
  request.TargetText = "4k7";
  request.ToleranceText = "90";
  request.Resistors = 3;
  request.Limit = 0;
  TSearchControl listing;
  const auto rows = ListFind(std::make_shared<const TFindListing>(request), listing);
  QVERIFY(rows->FoundCount() > rows->RowCount());
  TSearchControl save;
  TProgressAtEachBlock output(save);
  rows->WriteAll(TFormat::Tsv, output, save);
  output.Flush();
  const std::vector<double>& seen = output.Seen;
  QVERIFY(seen.size() > 10);
  QVERIFY(std::is_sorted(seen.begin(), seen.end()));
  QVERIFY(seen.front() >= 0);
  QVERIFY(seen[seen.size() / 2] > SearchShareOfSave && seen[seen.size() / 2] < 1);
  QVERIFY(seen[seen.size() - 2] > 0.99 && seen.back() <= 1);
}

QTEST_GUILESS_MAIN(TSearchJobTest)
#include "search_job_test.moc"
