#include "networks_page.h"

#include "choice_combo.h"
#include "listing/find_listing.h"
#include "listing/option_choices.h"
#include "listing/option_defaults.h"

namespace kelvaro {
TNetworksPage::TNetworksPage(QSettings& settings, TFileChooser& chooser, QWidget* parent)
    : TQueryPage(QStringLiteral("networks"), settings, chooser, parent) {
  Target = new QLineEdit;
  Target->setPlaceholderText(tr("ohms: 4k7, 4.7k, 4700"));
  AddQueryField(tr("T&arget"), QStringLiteral("target"), Target, TQueryInput::Target);
  Tolerance = new QLineEdit;
  Tolerance->setPlaceholderText(tr("percent; none: the nearest networks"));
  AddQueryField(tr("&Tolerance"), QStringLiteral("tolerance"), Tolerance, TQueryInput::Tolerance);
  Resistors = ChoiceCombo(ResistorCounts, DefaultResistors);
  AddQueryField(tr("Res&istors"), QStringLiteral("resistors"), Resistors);
  Connections = ChoiceCombo(ConnectionNames, DefaultConnections);
  AddQueryField(tr("C&onnections"), QStringLiteral("connections"), Connections);
  WorstCase = new QCheckBox(tr("only networks whose whole range lies inside the window"));
  AddQueryField(tr("&Worst case"), QStringLiteral("worstCase"), WorstCase);
  ListDominated = new QCheckBox(tr("also those that fewer of their parts are at least as near as"));
  AddQueryField(tr("E&very network"), QStringLiteral("all"), ListDominated);
  FillChoices(SortField(), NetworkOrderNames, DefaultNetworkOrder);
}

TFindRequest TNetworksPage::Request() const {
  TFindRequest request;
  request.TargetText = Text(*Target);
  request.ToleranceText = Optional(*Tolerance);
  request.Parts = PartOptions();
  request.Resistors = ChoiceOf(ResistorCounts, *Resistors);
  request.Connections = ChoiceOf(ConnectionNames, *Connections);
  request.WorstCase = WorstCase->isChecked();
  request.ListDominated = ListDominated->isChecked();
  request.Order = ChoiceOf(NetworkOrderNames, SortField());
  request.Limit = Limit();
  request.Units = Units();
  return request;
}

TQueryPage::TListingWork TNetworksPage::ReadQuery() const {
  return [request = Request()](TSearchControl& control, std::vector<std::string>& warnings) {
    auto listing = std::make_shared<const TFindListing>(request);
    warnings = listing->Warnings();
    return ListFind(std::move(listing), control);
  };
}

QString TNetworksPage::RowsNoun(std::uint64_t count) const {
  return count == 1 ? tr("network") : tr("networks");
}

void TNetworksPage::SaveOwnQuery(QSettings& settings) const {
  settings.setValue(QStringLiteral("target"), Target->text());
  settings.setValue(QStringLiteral("tolerance"), Tolerance->text());
  settings.setValue(QStringLiteral("resistors"), Resistors->currentText());
  settings.setValue(QStringLiteral("connections"), Connections->currentText());
  settings.setValue(QStringLiteral("worstCase"), WorstCase->isChecked());
  settings.setValue(QStringLiteral("all"), ListDominated->isChecked());
}

void TNetworksPage::RestoreOwnQuery(QSettings& settings) {
  Target->setText(settings.value(QStringLiteral("target")).toString());
  Tolerance->setText(settings.value(QStringLiteral("tolerance")).toString());
  WorstCase->setChecked(settings.value(QStringLiteral("worstCase"), false).toBool());
  ListDominated->setChecked(settings.value(QStringLiteral("all"), false).toBool());
  for (QComboBox* combo : {Resistors, Connections}) {
    const int index = combo->findText(settings.value(combo->objectName()).toString());
    if (index >= 0) combo->setCurrentIndex(index);
  }
}

}  // namespace kelvaro
