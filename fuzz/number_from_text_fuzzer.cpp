// NumberFromText against the reference reading: acceptance, the value bit for bit and the message.
// The first byte of an input picks the decimal separator; the rest is the text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "portable_number_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = kelvaro::reference::NumberFromTextInput(std::span(data, size));
  const std::string disagreement =
      kelvaro::reference::CheckNumberFromText(input.Text, input.Separator);
  if (!disagreement.empty()) {
    std::fprintf(stderr, "NumberFromText disagrees with the reference: %s\n", disagreement.c_str());
    std::abort();
  }
  return 0;
}
