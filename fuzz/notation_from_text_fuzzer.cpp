// The readers of resistance, range, voltage and stock list notation against their grammar as
// regular expressions, and every value they read written in each notation and read back as the
// same double. An input is the text, as it stands.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "notation_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string disagreement = kelvaro::reference::CheckNotationFromText(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!disagreement.empty()) {
    std::fprintf(stderr, "The notation readers disagree:\n%s", disagreement.c_str());
    std::abort();
  }
  return 0;
}
