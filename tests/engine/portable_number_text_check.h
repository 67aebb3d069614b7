#pragma once

// The product's number text conversions against the reference reading, as the fuzzers and the
// regression tests run them. Each check returns an empty text when the two agree, else what
// differs.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelvaro::reference {

// Acceptance, the value bit for bit (the sign of zero included) and the rejection message.
std::string CheckNumberFromText(std::string_view text, std::string_view separator);

// The written text of a finite value; a non-finite one must only be written without failing.
std::string CheckNumberToText(double value, std::string_view separator);

// A fuzzer input as the arguments of a check: the first byte picks the decimal separator among
// those the locales give (".", ",", and the two-byte Arabic "٫"), the rest is the text, or the
// double's 8 bytes, little-endian, padded with zeros.
struct TNumberFromTextInput {
  std::string Text;
  std::string_view Separator;
};
TNumberFromTextInput NumberFromTextInput(std::span<const std::uint8_t> data);

struct TNumberToTextInput {
  double Value = 0.0;
  std::string_view Separator;
};
TNumberToTextInput NumberToTextInput(std::span<const std::uint8_t> data);

}  // namespace kelvaro::reference
