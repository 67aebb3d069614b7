#pragma once

#include <QString>

#include "listing/output_format.h"

class QWidget;

namespace kelvaro {

// Where the window asks the user for a file: a stock list to read, a file to save a listing in.
// An empty path: the user chose none. Tests put their own chooser in place of the dialogs.
class TFileChooser {
 public:
  virtual ~TFileChooser() = default;
  virtual QString StockFileToOpen(QWidget* parent) = 0;
  virtual QString ListingFileToSave(QWidget* parent, TFormat format) = 0;
};

// The platform's file dialogs.
class TFileDialogs final : public TFileChooser {
 public:
  QString StockFileToOpen(QWidget* parent) override;
  QString ListingFileToSave(QWidget* parent, TFormat format) override;
};

}  // namespace kelvaro
