#pragma once

// The Divider page: kelvaro-cli divider in a window. The ratio is asked for in one of the
// command's three ways (the ratio itself, Vin and Vout, Vref and Vout with the reference's
// tolerance), and only the fields of the way chosen are read (the others are disabled); then the
// tolerance, the impedance bounds, the parts of a leg, the most power in a part (with voltages)
// and the worst case. The parts and listing fields are the page's (query_page.h).

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "query_page.h"

namespace kelvaro {

class TDividerPage final : public TQueryPage {
  Q_OBJECT

 public:
  TDividerPage(QSettings& settings, TFileChooser& chooser, QWidget* parent = nullptr);

 protected:
  TListingWork ReadQuery() const override;
  QString RowsNoun(std::uint64_t count) const override;
  void SaveOwnQuery(QSettings& settings) const override;
  void RestoreOwnQuery(QSettings& settings) override;

 private:
  // The request the fields make now.
  TDividerRequest Request() const;
  void FollowWanted();

  QComboBox* Wanted;
  QLineEdit* Ratio;
  QLineEdit* InputVoltage;
  QLineEdit* ReferenceVoltage;
  QLineEdit* ReferenceTolerance;
  QLineEdit* OutputVoltage;
  QLineEdit* Tolerance;
  QLineEdit* Impedance;
  QComboBox* Legs;
  QLineEdit* MaxPower;
  QCheckBox* WorstCase;
};

}  // namespace kelvaro
