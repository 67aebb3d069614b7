#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvaro {

// The text a listing writes, through one buffer: text is appended and handed on in large blocks
// by Flush, which each kind of output defines (standard output with every write checked, a
// string for a window or a module). Writers format in place into Text() and call WriteIfFull
// after appending.
class TTextOutput {
 public:
  TTextOutput() { Buffer.reserve(BlockSize); }
  TTextOutput(const TTextOutput&) = delete;
  TTextOutput& operator=(const TTextOutput&) = delete;
  virtual ~TTextOutput() = default;

  void Write(std::string_view text) {
    Buffer += text;
    WriteIfFull();
  }
  void Write(char character) {
    Buffer += character;
    WriteIfFull();
  }
  std::string& Text() { return Buffer; }
  void WriteIfFull() {
    if (Buffer.size() >= BlockSize) Flush();
  }
  // Hands on what is buffered and empties the buffer.
  virtual void Flush() = 0;

 protected:
  static constexpr std::size_t BlockSize = std::size_t{64} * 1024;
  std::string Buffer;
};

}  // namespace kelvaro
