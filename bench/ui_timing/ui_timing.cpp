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
  int Runs;
};

constexpr TCase Cases[] = {
    {"defaults (100 ohm, 5 %)", "100", "5", 50},
    {"widest window (100000000 ohm, 100 %)", "100000000", "100", 20},
};

double Milliseconds(TClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

void PrintFigures(const char* what, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  std::printf("  %-8s median %7.2f ms   min %7.2f ms   max %7.2f ms\n", what,
              samples[samples.size() / 2], samples.front(), samples.back());
}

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
  for (const TCase& timing : Cases) {
    form.Res->setText(QString::fromLatin1(timing.Value));
    form.tole->setText(QString::fromLatin1(timing.Tolerance));
    // One run first, so that the figures do not include first-use costs.
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    ProcessUntilIdle();

    std::vector<double> handlerTimes;
    std::vector<double> paintedTimes;
    int cellsPerRun = 0;
    for (int run = 0; run < timing.Runs; ++run) {
      paintedCells = 0;
      const TClock::time_point start = TClock::now();
      QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
      const TClock::time_point handled = TClock::now();
      ProcessUntilIdle();
      const TClock::time_point painted = TClock::now();
      handlerTimes.push_back(Milliseconds(handled - start));
      paintedTimes.push_back(Milliseconds(painted - start));
      cellsPerRun = std::max(cellsPerRun, paintedCells);
    }
    std::printf("%s: %s results, %d runs, up to %d cells painted per click\n", timing.Name,
                qPrintable(form.Status1->PanelText(0)), timing.Runs, cellsPerRun);
    PrintFigures("handler", handlerTimes);
    PrintFigures("painted", paintedTimes);
  }
  return 0;
}
