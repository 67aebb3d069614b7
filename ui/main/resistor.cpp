#include "resistor.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMoveEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <span>

#include "app_fonts.h"
#include "app_pictures.h"
#include "box_frame.h"
#include "classic_colours.h"
#include "device_frame.h"
#include "error_reporter.h"
#include "grid/calculate_command.h"
#include "grid/result_table.h"
#include "grid/standard_values.h"
#include "hint_timing.h"
#include "menu_access_keys.h"
#include "radio_button_style.h"
#include "resistor_info.h"
#include "resistor_info2.h"
#include "resistor_info3.h"
#include "show_reference_window.h"

using namespace kelvaro;

TForm1* Form1 = nullptr;

const char HomePageUrl[] = KELVARO_HOME_PAGE_URL;

namespace {

// Screen position of the window's top-left corner and its outer size, frame included.
constexpr QPoint WindowPosition(224, 117);
constexpr QSize OuterSize(364, 292);
constexpr int TopBandHeight = 49;
constexpr int BottomBandHeight = 22;
// The status bar sits at the bottom of its band, below a strip of this height.
constexpr int StatusStripHeight = 3;

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FirstDecimalSeparator() {
  const QString separator = QLocale::system().decimalPoint();
  return separator.isEmpty() ? QStringLiteral(".") : separator.left(1);
}

// The window with the classic colours, set before its first control is made: a control takes
// them over from its parent when it is made, even where the desktop gives its kind of widget a
// palette of its own, and keeps them when the desktop's palettes change later.
QWidget* WithClassicColours(QWidget* window) {
  window->setPalette(ClassicPalette());
  return window;
}

template <typename TControl>
TControl* MakeControl(QWidget* parent, const char* name) {
  auto* control = new TControl(parent);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

TSpeedButton* MakeSpeedButton(QWidget* parent, const char* name, const QImage& picture) {
  auto* button = MakeControl<TSpeedButton>(parent, name);
  button->SetPicture(ButtonPixmap(picture));
  return button;
}

// One control of the top band: its place in pixels from the band's top-left corner, its text and
// its hint (nullptr for none).
struct TControlLayout {
  QWidget* Control;
  QRect Geometry;
  const char* Text;
  const char* Hint;
};

void LayOut(std::span<const TControlLayout> controls) {
  for (const TControlLayout& row : controls) {
    row.Control->setGeometry(row.Geometry);
    // Labels, edit boxes and radio buttons all show their text through the "text" property.
    if (row.Text != nullptr) row.Control->setProperty("text", QString::fromUtf8(row.Text));
    if (row.Hint != nullptr) {
      row.Control->setToolTip(QString::fromUtf8(row.Hint));
      row.Control->setToolTipDuration(HintHidePause);
    }
  }
}

// The range choice that is selected is the pair's only tab stop; both take a click.
void UpdateRangeTabStops(QRadioButton* first, QRadioButton* second) {
  for (QRadioButton* button : {first, second}) {
    button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

// Where the calculate command writes: the status bar's panels and the result grid.
class TWindowTarget final : public kelvaro::TCalculateTarget {
 public:
  TWindowTarget(TStatusBar& status, TStringGrid& grid) : Status(status), Grid(grid) {}

  void SetStatusText(int panel, std::string_view text) override {
    Status.SetPanelText(panel, FromView(text));
  }
  kelvaro::TResultTable& BeginGridWrite() override { return Grid.BeginCellsWrite(); }
  void EndGridWrite() override { Grid.EndCellsWrite(); }
  void RepaintGrid() override { Grid.Repaint(); }

 private:
  TStatusBar& Status;
  TStringGrid& Grid;
};

// The column tests of the result grid: the total compares with the value field's text as it
// stands, the others with the engine's texts: E6 (the smallest series), a single resistor and a
// missing value.
bool PassesColumnTest(int column, const QString& text, const QString& valueText) {
  switch (column) {
    case kelvaro::TotalColumn:
      return text == valueText;
    case kelvaro::StandardColumn:
      return text == FromView(kelvaro::GridSeries.front().Label);
    case kelvaro::ConnectionColumn:
      return text == FromView(kelvaro::SingleConnection);
    default:
      return text == FromView(kelvaro::MissingValueText);
  }
}

void OpenHomePage() {
  // Whatever the desktop does with the address is its own affair; a failure shows nothing.
  static_cast<void>(QDesktopServices::openUrl(QUrl(QString::fromUtf8(HomePageUrl))));
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      Panel1(MakeControl<QWidget>(WithClassicColours(this), "Panel1")),
      SGrid1(MakeControl<TStringGrid>(Panel1, "SGrid1")),
      Panel2(MakeControl<QWidget>(this, "Panel2")),
      Label1(MakeControl<QLabel>(Panel2, "Label1")),
      Res(MakeControl<TFlatEdit>(Panel2, "Res")),
      Label2(MakeControl<QLabel>(Panel2, "Label2")),
      SpeedButton1(MakeSpeedButton(Panel2, "SpeedButton1", DrawCalculatePicture())),
      tolerance(MakeControl<QLabel>(Panel2, "tolerance")),
      Label3(MakeControl<QLabel>(Panel2, "Label3")),
      tole(MakeControl<TFlatEdit>(Panel2, "tole")),
      Label4(MakeControl<QLabel>(Panel2, "Label4")),
      Panel3(MakeControl<QWidget>(this, "Panel3")),
      Status1(MakeControl<TStatusBar>(Panel3, "Status1")),
      RadioButton1(MakeControl<QRadioButton>(Panel2, "RadioButton1")),
      RadioButton2(MakeControl<QRadioButton>(Panel2, "RadioButton2")),
      SpeedButton2(MakeSpeedButton(Panel2, "SpeedButton2", DrawHelpPicture())),
      PopupMenu1(MakeControl<TPopupMenu>(this, "PopupMenu1")),
      ref1(nullptr),
      ref2(nullptr),
      ref3(nullptr),
      Version1(nullptr),
      JananeseGuide1(nullptr),
      SpeedButton3(MakeSpeedButton(Panel2, "SpeedButton3", DrawMakerMarkPicture())),
      Engine(std::make_unique<kelvaro::TCombinationEngine>()),
      DecimalSeparator(FirstDecimalSeparator()) {
  setWindowTitle(QStringLiteral("Kelvaro"));
  setWindowIcon(QIcon(QPixmap::fromImage(DrawWindowIcon())));
  setFont(WindowFont());
  move(WindowPosition);
  // The outer size once the frame is known (FitOuterSize); until then the frame counts as none.
  resize(OuterSize);

  // Three bands: fixed top and bottom heights, the grid band takes the rest; all follow the width.
  auto* bands = new QVBoxLayout(this);
  bands->setContentsMargins(0, 0, 0, 0);
  bands->setSpacing(0);
  bands->addWidget(Panel2);
  bands->addWidget(Panel1, 1);
  bands->addWidget(Panel3);
  Panel2->setFixedHeight(TopBandHeight);
  Panel3->setFixedHeight(BottomBandHeight);

  auto* gridBand = new QVBoxLayout(Panel1);
  gridBand->setContentsMargins(0, 0, 0, 0);
  gridBand->addWidget(SGrid1);

  auto* statusBand = new QVBoxLayout(Panel3);
  statusBand->setContentsMargins(0, StatusStripHeight, 0, 0);
  statusBand->addWidget(Status1);

  BuildTopBand();
  BuildPopupMenu();

  SGrid1->OnDrawCell = [this](QObject* Sender, int ACol, int ARow, const QRect& Rect,
                              TGridDrawState State) {
    StringGrid1DrawCell(Sender, ACol, ARow, Rect, State);
  };
  connect(SpeedButton1, &TSpeedButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
  connect(SpeedButton3, &TSpeedButton::clicked, this, [this] { SpeedButton3Click(SpeedButton3); });

  // Tab order: the grid, the value, the tolerance, the selected range choice.
  setTabOrder(SGrid1, Res);
  setTabOrder(Res, tole);
  setTabOrder(tole, RadioButton1);
  setTabOrder(RadioButton1, RadioButton2);
  SGrid1->setFocus();
}

void TForm1::BuildTopBand() {
  // In the order of the map at the top of resistor.h.
  const TControlLayout topBand[] = {
      {Label1, {4, 8, 78, 13}, "resistance value", nullptr},
      {Res, {88, 4, 53, 19}, "100", "not use K M"},
      {Label2, {144, 8, 20, 13}, "ohm", nullptr},
      {RadioButton2, {178, 6, 71, 17}, "1-10M ohm", "Range"},
      {RadioButton1, {260, 6, 93, 17}, "0.01-100K ohm", "Range"},
      {tolerance, {4, 26, 45, 13}, "tolerance", nullptr},
      {Label3, {66, 28, 16, 13}, "+/-", nullptr},
      {tole, {88, 24, 29, 19}, "5", nullptr},
      {Label4, {120, 28, 11, 13}, "%", nullptr},
      {SpeedButton1, {140, 24, 41, 20}, nullptr, "Click here to calculate !"},
      {SpeedButton2, {184, 24, 81, 20}, nullptr, "Right click !"},
      {SpeedButton3, {268, 24, 85, 20}, nullptr, "Home page"},
  };
  LayOut(topBand);
  // For a screen reader: the picture buttons are named by their hints, the two fields by their
  // labels. The labels carry no access keys, so nothing on the screen changes.
  for (TSpeedButton* button : {SpeedButton1, SpeedButton2, SpeedButton3}) {
    button->setAccessibleName(button->toolTip());
  }
  Label1->setBuddy(Res);
  tolerance->setBuddy(tole);

  // The band's background is the menu colour; the labels and choices show it through.
  QPalette band = Panel2->palette();
  band.setColor(QPalette::Window, QColor(MenuColour));
  Panel2->setPalette(band);
  Panel2->setAutoFillBackground(true);

  auto* rangeStyle = new TRadioButtonStyle(this);
  RadioButton1->setStyle(rangeStyle);
  RadioButton2->setStyle(rangeStyle);
  RadioButton2->setChecked(true);
  UpdateRangeTabStops(RadioButton1, RadioButton2);
  for (QRadioButton* button : {RadioButton1, RadioButton2}) {
    connect(button, &QRadioButton::toggled, this,
            [this] { UpdateRangeTabStops(RadioButton1, RadioButton2); });
  }
}

void TForm1::BuildPopupMenu() {
  // A popup is a window of its own: the main window's colours do not reach it by themselves.
  PopupMenu1->setPalette(ClassicPalette());
  const auto addItem = [this](const char* name, const char* caption,
                              void (TForm1::*handler)(QObject*)) {
    QAction* item = PopupMenu1->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
    return item;
  };
  ref1 = addItem("ref1", "Reference of Resistor", &TForm1::ref1Click);
  ref2 = addItem("ref2", "Reference of Values,Tolerance", &TForm1::ref2Click);
  JananeseGuide1 = addItem("JananeseGuide1", "Guide in Japanese", &TForm1::JananeseGuide1Click);
  ref3 = addItem("ref3", "Web Site", &TForm1::ref3Click);
  Version1 = addItem("Version1", "Version", &TForm1::Version1Click);

  // The captions carry no access keys of their own; the items get them as the system gives them.
  const QList<QAction*> items = PopupMenu1->actions();
  QStringList captions;
  for (const QAction* item : items) captions << item->text();
  const QStringList keyed = WithAutomaticAccessKeys(captions);
  for (qsizetype index = 0; index < items.size(); ++index) items[index]->setText(keyed[index]);

  // The menu opens on the help button's context-menu request, with its top right at the pointer.
  SpeedButton2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SpeedButton2, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    PopupMenu1->Popup(SpeedButton2->mapToGlobal(position));
  });
}

void TForm1::SpeedButton1Click(QObject* /*Sender*/) {
  GuardHandler([this] {
    TWindowTarget target(*Status1, *SGrid1);
    kelvaro::RunCalculateCommand({.ValueText = Res->text().toStdString(),
                                  .ToleranceText = tole->text().toStdString(),
                                  .LowRange = RadioButton1->isChecked(),
                                  .DecimalSeparator = DecimalSeparator.toStdString()},
                                 *Engine, target);
  });
}

void TForm1::StringGrid1DrawCell(QObject* /*Sender*/, int ACol, int ARow, const QRect& Rect,
                                 TGridDrawState /*State*/) {
  GuardHandler([&] {
    TGridCanvas& canvas = SGrid1->Canvas();
    const QString text = SGrid1->CellText(ACol, ARow);
    // The row test first, then the column test, so a legend cell that passes turns pink.
    if (kelvaro::IsLegendGridRow(ARow)) canvas.SetBrushColor(LegendColor);
    if (PassesColumnTest(ACol, text, Res->text())) canvas.SetBrushColor(MatchColor);
    canvas.TextRect(Rect, Rect.left() + 2, Rect.top() + 2, text);
    // In the fill's colour: it clears the text's pixels on the cell's outermost rows and columns.
    canvas.FrameRect(Rect);
  });
}

void TForm1::SpeedButton3Click(QObject* /*Sender*/) {
  GuardHandler([] { OpenHomePage(); });
}

void TForm1::ref1Click(QObject* /*Sender*/) {
  GuardHandler([] { ShowReferenceWindow(Form2); });
}

void TForm1::ref2Click(QObject* /*Sender*/) {
  GuardHandler([] { ShowReferenceWindow(Form3); });
}

void TForm1::ref3Click(QObject* /*Sender*/) {
  GuardHandler([] { OpenHomePage(); });
}

void TForm1::Version1Click(QObject* /*Sender*/) {
  GuardHandler([] {
    QMessageBox box(QMessageBox::Information, QStringLiteral("情報"),
                    QString::fromLatin1(VersionText), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setPalette(ClassicPalette());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    OmitMinimiseAndMaximise(box);
    box.exec();
  });
}

void TForm1::JananeseGuide1Click(QObject* /*Sender*/) {
  GuardHandler([] { ShowReferenceWindow(Form4); });
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) DecimalSeparator = FirstDecimalSeparator();
  QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitOuterSize();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FitOuterSize();
}

void TForm1::FitOuterSize() {
  // Under an X11 window manager the frame comes after the first show: the manager reparents the
  // window into its frame and the window system then reports the frame's margins and a move of
  // the client area. Until then the frame counts as none; the first margins reported fix the
  // client size for good. The frame's top-left corner stays at WindowPosition, the gravity of
  // the window being its top left.
  if (OuterSizeFramed || !isVisible()) return;
  const QWindow* handle = windowHandle();
  const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
  resize(OuterSize.shrunkBy(frame));
  OuterSizeFramed = !frame.isNull();
  // Exact in device pixels too where the scale factor is not 1.
  if (OuterSizeFramed) FitFrameInDevicePixels(*this, QRect(WindowPosition, OuterSize));
}
