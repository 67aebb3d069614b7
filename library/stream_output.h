#pragma once

// A listing's text output into a C++ stream: what the command line writes to its standard
// output, a caller of the library gets in its stream, in the same blocks.

#include <ostream>

#include "listing/text_output.h"

namespace kelvaro::api {

class TStreamOutput final : public kelvaro::TTextOutput {
 public:
  explicit TStreamOutput(std::ostream& stream) : Stream(stream) {}

  void Flush() override {
    Stream.write(Buffer.data(), static_cast<std::streamsize>(Buffer.size()));
    Buffer.clear();
  }

 private:
  std::ostream& Stream;
};

}  // namespace kelvaro::api
