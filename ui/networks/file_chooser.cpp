#include "file_chooser.h"

#include <QFileDialog>
#include <QObject>

namespace kelvaro {

QString TFileDialogs::StockFileToOpen(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, QObject::tr("Stock file"), QString(),
                                      QObject::tr("Stock lists (*.txt *.stock);;All files (*)"));
}

QString TFileDialogs::ListingFileToSave(QWidget* parent, TFormat format) {
  QString filter;
  switch (format) {
    case TFormat::Tsv:
      filter = QObject::tr("Tab-separated values (*.tsv)");
      break;
    case TFormat::Csv:
      filter = QObject::tr("Comma-separated values (*.csv)");
      break;
    case TFormat::Json:
      filter = QObject::tr("JSON (*.json)");
      break;
    case TFormat::Table:
      filter = QObject::tr("Text (*.txt)");
      break;
  }
  return QFileDialog::getSaveFileName(parent, QObject::tr("Save the listing"), QString(), filter);
}

}  // namespace kelvaro
