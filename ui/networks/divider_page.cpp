#include "divider_page.h"

#include "choice_combo.h"
#include "listing/divider_listing.h"
#include "listing/option_choices.h"
#include "listing/option_defaults.h"

namespace kelvaro {
namespace {

// The ways of the Wanted field, in its order.
enum TWanted { WantedRatio, WantedInputVoltage, WantedReferenceVoltage };

}  // namespace

TDividerPage::TDividerPage(QSettings& settings, TFileChooser& chooser, QWidget* parent)
    : TQueryPage(QStringLiteral("divider"), settings, chooser, parent) {
  Wanted = new QComboBox;
  Wanted->addItems({tr("the ratio r2 / (r1 + r2)"), tr("Vin and Vout: a divider"),
                    tr("Vref and Vout: a regulator's feedback")});
  Wanted->setCurrentIndex(WantedInputVoltage);
  AddQueryField(tr("Re&quest"), QStringLiteral("wanted"), Wanted);
  Ratio = new QLineEdit;
  AddQueryField(tr("R&atio"), QStringLiteral("ratio"), Ratio, TQueryInput::Ratio);
  InputVoltage = new QLineEdit;
  InputVoltage->setPlaceholderText(tr("volts: 12, 3.3V, 500mV"));
  AddQueryField(tr("V&in"), QStringLiteral("vin"), InputVoltage, TQueryInput::InputVoltage);
  ReferenceVoltage = new QLineEdit;
  ReferenceVoltage->setPlaceholderText(tr("volts: 0.8, 1.25V"));
  AddQueryField(tr("&Vref"), QStringLiteral("vref"), ReferenceVoltage,
                TQueryInput::ReferenceVoltage);
  ReferenceTolerance = new QLineEdit;
  ReferenceTolerance->setPlaceholderText(tr("percent; none: an exact reference"));
  AddQueryField(tr("Vre&f tolerance"), QStringLiteral("vrefTolerance"), ReferenceTolerance,
                TQueryInput::ReferenceTolerance);
  OutputVoltage = new QLineEdit;
  OutputVoltage->setPlaceholderText(tr("volts: 3.3, 5V"));
  AddQueryField(tr("V&out"), QStringLiteral("vout"), OutputVoltage, TQueryInput::OutputVoltage);
  Tolerance = new QLineEdit;
  Tolerance->setPlaceholderText(tr("percent of the ratio; none: the nearest pairs"));
  AddQueryField(tr("&Tolerance"), QStringLiteral("tolerance"), Tolerance, TQueryInput::Tolerance);
  Impedance = new QLineEdit;
  // An empty field is the command's default bounds; "any" removes them.
  Impedance->setPlaceholderText(
      tr("r1 + r2 from MIN..MAX, or %1 for no bounds; none: %2")
          .arg(Latin1Text(NoImpedanceBoundName), Latin1Text(DefaultImpedanceText)));
  AddQueryField(tr("Impedance (&Z)"), QStringLiteral("impedance"), Impedance,
                TQueryInput::Impedance);
  Legs = ChoiceCombo(LegSizes, DefaultLegs);
  AddQueryField(tr("Le&gs"), QStringLiteral("legs"), Legs);
  MaxPower = new QLineEdit;
  MaxPower->setPlaceholderText(tr("watts in a part: 0.1, 250mW; none: no bound"));
  AddQueryField(tr("Ma&x power"), QStringLiteral("maxPower"), MaxPower, TQueryInput::MaxPower);
  WorstCase = new QCheckBox(tr("only pairs whose whole range lies inside the window"));
  AddQueryField(tr("&Worst case"), QStringLiteral("worstCase"), WorstCase);
  FillChoices(SortField(), DividerOrderNames, DefaultDividerOrder);
  connect(Wanted, &QComboBox::currentIndexChanged, this, &TDividerPage::FollowWanted);
  FollowWanted();
}

void TDividerPage::FollowWanted() {
  const int wanted = Wanted->currentIndex();
  Ratio->setEnabled(wanted == WantedRatio);
  InputVoltage->setEnabled(wanted == WantedInputVoltage);
  ReferenceVoltage->setEnabled(wanted == WantedReferenceVoltage);
  ReferenceTolerance->setEnabled(wanted == WantedReferenceVoltage);
  MaxPower->setEnabled(wanted != WantedRatio);
  OutputVoltage->setEnabled(wanted != WantedRatio);
}

TDividerRequest TDividerPage::Request() const {
  TDividerRequest request;
  switch (Wanted->currentIndex()) {
    case WantedRatio:
      request.RatioText = Text(*Ratio);
      break;
    case WantedInputVoltage:
      request.InputVoltageText = Text(*InputVoltage);
      request.OutputVoltageText = Text(*OutputVoltage);
      break;
    default:
      request.ReferenceVoltageText = Text(*ReferenceVoltage);
      request.OutputVoltageText = Text(*OutputVoltage);
      request.ReferenceToleranceText = Optional(*ReferenceTolerance);
      break;
  }
  request.ToleranceText = Optional(*Tolerance);
  request.ImpedanceText = Optional(*Impedance);
  if (MaxPower->isEnabled()) request.MaxPowerText = Optional(*MaxPower);
  request.WorstCase = WorstCase->isChecked();
  request.Parts = PartOptions();
  request.Legs = ChoiceOf(LegSizes, *Legs);
  request.Order = ChoiceOf(DividerOrderNames, SortField());
  request.Limit = Limit();
  request.Units = Units();
  return request;
}

TQueryPage::TListingWork TDividerPage::ReadQuery() const {
  return [request = Request()](TSearchControl& control, std::vector<std::string>& warnings) {
    auto listing = std::make_shared<const TDividerListing>(request);
    warnings = listing->Warnings();
    return ListDivider(std::move(listing), control);
  };
}

QString TDividerPage::RowsNoun(std::uint64_t count) const {
  return count == 1 ? tr("pair") : tr("pairs");
}

void TDividerPage::SaveOwnQuery(QSettings& settings) const {
  settings.setValue(QStringLiteral("wanted"), Wanted->currentIndex());
  for (const QLineEdit* field : {Ratio, InputVoltage, ReferenceVoltage, ReferenceTolerance,
                                 OutputVoltage, Tolerance, Impedance, MaxPower}) {
    settings.setValue(field->objectName(), field->text());
  }
  settings.setValue(QStringLiteral("legs"), Legs->currentText());
  settings.setValue(QStringLiteral("worstCase"), WorstCase->isChecked());
}

void TDividerPage::RestoreOwnQuery(QSettings& settings) {
  const int wanted = settings.value(QStringLiteral("wanted"), Wanted->currentIndex()).toInt();
  if (wanted >= 0 && wanted < Wanted->count()) Wanted->setCurrentIndex(wanted);
  for (QLineEdit* field : {Ratio, InputVoltage, ReferenceVoltage, ReferenceTolerance, OutputVoltage,
                           Tolerance, Impedance, MaxPower}) {
    field->setText(settings.value(field->objectName()).toString());
  }
  WorstCase->setChecked(settings.value(QStringLiteral("worstCase"), false).toBool());
  const int legs = Legs->findText(settings.value(QStringLiteral("legs")).toString());
  if (legs >= 0) Legs->setCurrentIndex(legs);
}

}  // namespace kelvaro
