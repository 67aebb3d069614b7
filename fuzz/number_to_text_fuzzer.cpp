// NumberToText against the reference formatter. The first byte of an input picks the decimal
// separator; the next eight are the double, little-endian.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "portable_number_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = kelvaro::reference::NumberToTextInput(std::span(data, size));
  const std::string disagreement =
      kelvaro::reference::CheckNumberToText(input.Value, input.Separator);
  if (!disagreement.empty()) {
    std::fprintf(stderr, "NumberToText disagrees with the reference: %s\n", disagreement.c_str());
    std::abort();
  }
  return 0;
}
