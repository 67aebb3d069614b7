#pragma once

#include <QSaveFile>
#include <QString>

#include "listing/text_output.h"

namespace kelvaro {

// A listing written into a file that appears only once it is complete: the text goes to a
// temporary file beside it, and Commit puts it in the file's place. Destroyed without Commit (a
// stopped save, a failed write) it leaves no file and the file that was there untouched. A
// failed write or commit raises Exception naming the file. Lives on the thread that writes.
class TFileOutput final : public TTextOutput {
 public:
  // Raises Exception when the file cannot be made.
  explicit TFileOutput(const QString& path);

  void Flush() override;
  void Commit();

 private:
  QSaveFile File;
};

}  // namespace kelvaro
