#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kelvaro::cli {

// A write to the output failed; Error is the errno value of the failure (EPIPE when the reader of
// a pipe has gone, 0 when the C library gave none).
struct TWriteError {
  int Error = 0;
};

// An output stream (standard output) through one buffer: text is appended and written in large
// blocks, and every write is checked, so that a full disk or a closed descriptor is noticed at
// once rather than lost at exit. A failed write raises TWriteError.
class TCheckedOutput {
 public:
  explicit TCheckedOutput(std::FILE* stream) : Stream(stream) { Buffer.reserve(BlockSize); }
  TCheckedOutput(const TCheckedOutput&) = delete;
  TCheckedOutput& operator=(const TCheckedOutput&) = delete;

  void Write(std::string_view text) {
    Buffer += text;
    WriteIfFull();
  }
  void Write(char character) {
    Buffer += character;
    WriteIfFull();
  }
  // The buffer itself, for writers that format in place; they call WriteIfFull after appending.
  std::string& Text() { return Buffer; }
  void WriteIfFull() {
    if (Buffer.size() >= BlockSize) Flush();
  }
  // Writes what is buffered and makes sure it has left the process.
  void Flush();

 private:
  static constexpr std::size_t BlockSize = std::size_t{64} * 1024;
  std::FILE* Stream;
  std::string Buffer;
};

}  // namespace kelvaro::cli
