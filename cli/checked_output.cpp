#include "checked_output.h"

#include <cerrno>

#include "standard_streams.h"

namespace kelvaro::cli {

void TCheckedOutput::Flush() {
  // Flushing the stream after each block makes the error of each write show where it happens.
  if (Progress) Progress->BeforeOutput(Buffer);
  errno = 0;
  const std::size_t written = std::fwrite(Buffer.data(), 1, Buffer.size(), Stream);
  const bool failed = written != Buffer.size() || std::fflush(Stream) != 0;
  Buffer.clear();
  if (failed) throw TWriteError{FailedWriteError(Stream)};
  if (Progress) Progress->AfterOutput();
}

}  // namespace kelvaro::cli
