#include "arithmetic/errors.h"

namespace kelvaro {

std::string QuotedText(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (text.empty()) return text;
  // UTF-8: a multi-byte character ends in a continuation byte (0x80..0xBF), which like every lead
  // byte of a double-byte character is above '.'.
  const auto lastByte = static_cast<unsigned char>(text.back());
  if (lastByte > static_cast<unsigned char>('.')) text += '.';
  return text;
}

std::string ErrorBoxText(const std::exception& failure) {
  if (const auto* own = dynamic_cast<const Exception*>(&failure))
    return ErrorBoxText(own->Message());
  return ErrorBoxText(std::string_view(failure.what()));
}

}  // namespace kelvaro
