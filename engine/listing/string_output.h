#pragma once

#include <string>
#include <utility>

#include "listing/text_output.h"

namespace kelvaro {

// A listing written into a string held in memory (a window's table and clipboard, a module's
// value, a test's expectation): what is flushed is appended to Written, which Take hands over.
class TStringOutput final : public TTextOutput {
 public:
  void Flush() override {
    Written += Buffer;
    Buffer.clear();
  }
  // Everything written so far, the buffer included; the output is left empty.
  std::string Take() {
    Flush();
    return std::exchange(Written, std::string());
  }

 private:
  std::string Written;
};

}  // namespace kelvaro
