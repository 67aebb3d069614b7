#include "main_window_fixture.h"

#include <QApplication>
#include <QMessageBox>

using namespace kelvaro;

TModalDialogWatch::TModalDialogWatch() {
  connect(&Timer, &QTimer::timeout, this, &TModalDialogWatch::Check);
  Timer.start(10);
}

void TModalDialogWatch::Expect(std::function<void(QWidget*)> handler) {
  Handler = std::move(handler);
}

void TModalDialogWatch::Check() {
  QWidget* dialog = QApplication::activeModalWidget();
  if (dialog == nullptr || !dialog->isVisible()) return;
  if (Handler) {
    std::exchange(Handler, {})(dialog);
    return;
  }
  const auto* box = qobject_cast<QMessageBox*>(dialog);
  Stray << dialog->windowTitle() + QStringLiteral(": ") +
               (box != nullptr ? box->text() : QString());
  dialog->close();
}

TMainWindowFixture::TMainWindowFixture() : Forms(std::make_unique<TApplicationForms>()) {
  Form1->show();
  if (!QTest::qWaitForWindowExposed(Form1)) qWarning("The main window was not exposed");
}

void TMainWindowFixture::VerifyNothingUnexpected() {
  const QStringList errors = Errors.Take();
  QVERIFY2(errors.isEmpty(), qPrintable(QStringLiteral("error boxes: ") + errors.join(" | ")));
  QVERIFY2(!Dialogs.Awaiting(), "an expected dialog never opened");
  QVERIFY2(Dialogs.Unexpected().isEmpty(),
           qPrintable(QStringLiteral("unexpected dialogs: ") + Dialogs.Unexpected().join(" | ")));
}

void TMainWindowTest::init() { Fixture = std::make_unique<TMainWindowFixture>(); }

void TMainWindowTest::cleanup() {
  // A popup menu a test left open would hold the input of the next one.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  Fixture->VerifyNothingUnexpected();
  Fixture.reset();
}

void Calculate(TForm1& form, const QString& value, const QString& tolerance, bool lowRange) {
  form.Res->setText(value);
  form.tole->setText(tolerance);
  (lowRange ? form.RadioButton1 : form.RadioButton2)->setChecked(true);
  QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
}

QList<QStringList> GridTexts(const TStringGrid& grid) {
  QList<QStringList> rows;
  for (int row = 0; row < grid.RowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < grid.ColCount(); ++column) cells << grid.CellText(column, row);
    rows << cells;
  }
  return rows;
}

QColor PixelAt(const QImage& image, const QPoint& point) { return image.pixelColor(point); }
