#include "file_output.h"

#include "arithmetic/errors.h"

namespace kelvaro {
namespace {

std::string Failure(const char* what, const QSaveFile& file) {
  return std::string(what) + " '" + file.fileName().toStdString() +
         "': " + file.errorString().toStdString();
}

}  // namespace

TFileOutput::TFileOutput(const QString& path) : File(path) {
  if (!File.open(QIODevice::WriteOnly)) throw Exception(Failure("cannot write", File));
}

void TFileOutput::Flush() {
  const auto size = static_cast<qint64>(Buffer.size());
  if (File.write(Buffer.data(), size) != size) throw Exception(Failure("cannot write", File));
  Buffer.clear();
}

void TFileOutput::Commit() {
  Flush();
  if (!File.commit()) throw Exception(Failure("cannot write", File));
}

}  // namespace kelvaro
