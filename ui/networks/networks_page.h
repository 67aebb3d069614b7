#pragma once

// The Networks page: kelvaro-cli find in a window. Its own fields are the target, the tolerance,
// the most parts of a network, the connections, the worst case (--worst-case) and every network
// (--all: the dominated ones too); the parts and listing fields are the page's (query_page.h).
// Fields are read as the command reads its arguments (TFindListing), each trimmed of surrounding
// blanks; an empty tolerance is none (the nearest networks).

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "query_page.h"

namespace kelvaro {

class TNetworksPage final : public TQueryPage {
  Q_OBJECT

 public:
  TNetworksPage(QSettings& settings, TFileChooser& chooser, QWidget* parent = nullptr);

 protected:
  TListingWork ReadQuery() const override;
  QString RowsNoun(std::uint64_t count) const override;
  void SaveOwnQuery(QSettings& settings) const override;
  void RestoreOwnQuery(QSettings& settings) override;

 private:
  // The request the fields make now.
  TFindRequest Request() const;
  QLineEdit* Target;
  QLineEdit* Tolerance;
  QComboBox* Resistors;
  QComboBox* Connections;
  QCheckBox* WorstCase;
  QCheckBox* ListDominated;
};

}  // namespace kelvaro
