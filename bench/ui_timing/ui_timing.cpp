// kelvaro_ui_timing: how long a click on the calculate button takes until the grid is painted,
// for the default inputs and for the widest tolerance window. Runs on whatever Qt platform is
// set (QT_QPA_PLATFORM: xcb under an X server, offscreen without one) and prints milliseconds.
//
// "handler" is the click's own time: press and release, the calculate command, the grid's
// immediate repaint. "painted" goes on until the event loop has nothing left to do, so every
// update the click caused has been painted and flushed to the window system.

#include <QCoreApplication>
#include <QtTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "application_forms.h"
#include "kelvaro_application.h"

using namespace kelvaro;

namespace {

using TClock = std::chrono::steady_clock;

struct TCase {
  const char* Name;
  const char* Value;
  const char* Tolerance;
};

constexpr TCase Cases[] = {
    {"defaults (100 ohm, 5 %)", "100", "5"},
    {"widest window (100000000 ohm, 100 %)", "100000000", "100"},
};
// The cases take turns, a few clicks each, so that they meet the same machine state. The first
// click of each turn changes the grid's row count, which the view takes its time over; it is not
// counted, so that the figures are those of a calculation that keeps the rows it had.
constexpr int Turns = 6;
constexpr int ClicksPerTurn = 5;
constexpr int Runs = Turns * ClicksPerTurn;

double Milliseconds(TClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

struct TFigures {
  double Median;
  double Min;
};

TFigures PrintFigures(const char* what, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  std::printf("  %-8s median %7.2f ms   min %7.2f ms   max %7.2f ms\n", what,
              samples[samples.size() / 2], samples.front(), samples.back());
  return {samples[samples.size() / 2], samples.front()};
}

struct TSamples {
  std::vector<double> Handler;
  std::vector<double> Painted;
  int CellsPerRun = 0;
};

void ProcessUntilIdle() {
  // Updates post further events (the backing store's flush), so run the loop a few times.
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

}  // namespace

int main(int argc, char** argv) {
  TKelvaroApplication application(argc, argv);
  const TApplicationForms forms;
  TForm1& form = *Form1;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fprintf(stderr, "kelvaro_ui_timing: the main window was not exposed\n");
    return 1;
  }

  int paintedCells = 0;
  const TDrawCellEvent handler = form.SGrid1->OnDrawCell;
  form.SGrid1->OnDrawCell = [&paintedCells, handler](QObject* Sender, int ACol, int ARow,
                                                     const QRect& Rect, TGridDrawState State) {
    ++paintedCells;
    handler(Sender, ACol, ARow, Rect, State);
  };

  std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
  const auto enter = [&form](const TCase& timing) {
    form.Res->setText(QString::fromLatin1(timing.Value));
    form.tole->setText(QString::fromLatin1(timing.Tolerance));
  };

  std::array<TSamples, std::size(Cases)> samples;
  std::array<QString, std::size(Cases)> resultCounts;
  for (int turn = 0; turn < Turns; ++turn) {
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
      enter(Cases[i]);
      QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
      ProcessUntilIdle();
      for (int click = 0; click < ClicksPerTurn; ++click) {
        paintedCells = 0;
        const TClock::time_point start = TClock::now();
        QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
        const TClock::time_point handled = TClock::now();
        ProcessUntilIdle();
        const TClock::time_point painted = TClock::now();
        samples[i].Handler.push_back(Milliseconds(handled - start));
        samples[i].Painted.push_back(Milliseconds(painted - start));
        samples[i].CellsPerRun = std::max(samples[i].CellsPerRun, paintedCells);
        resultCounts[i] = form.Status1->PanelText(0);
      }
    }
  }

  std::array<TFigures, std::size(Cases)> painted{};
  for (std::size_t i = 0; i < std::size(Cases); ++i) {
    std::printf("%s: %s results, %d runs, up to %d cells painted per click\n", Cases[i].Name,
                qPrintable(resultCounts[i]), Runs, samples[i].CellsPerRun);
    PrintFigures("handler", samples[i].Handler);
    painted[i] = PrintFigures("painted", samples[i].Painted);
  }
  std::printf("widest / defaults, painted: median %.2f   min %.2f\n",
              painted[1].Median / painted[0].Median, painted[1].Min / painted[0].Min);
  return 0;
}
