#include "arithmetic/errors.h"

#include <cstddef>

namespace kelvaro {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendByteEscape(std::string& text, unsigned char byte) {
  text += "\\x";
  text += HexDigits[byte >> 4];
  text += HexDigits[byte & 0xF];
}

void AppendCodeEscape(std::string& text, char32_t code) {
  text += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) text += HexDigits[(code >> shift) & 0xF];
}

// The characters beyond ASCII that show as nothing, as a space, or change the direction of the
// text around them.
bool IsInvisible(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || code == 0xA0 || code == 0xAD ||
         (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202F) ||
         (code >= 0x2060 && code <= 0x2064) || code == 0xFEFF;
}

// The length of the well-formed UTF-8 character at the start of `text` (shortest form, no
// surrogate, at most U+10FFFF) and its code; 0 when the bytes there form none.
std::size_t Utf8Character(std::string_view text, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1FU;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0FU;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07U;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3FU);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string QuotedText(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        AppendByteEscape(quoted, byte);
      } else {
        quoted += text[0];
      }
      text.remove_prefix(1);
      continue;
    }
    char32_t code = 0;
    const std::size_t length = Utf8Character(text, code);
    if (length == 0) {
      AppendByteEscape(quoted, byte);
      text.remove_prefix(1);
    } else {
      if (IsInvisible(code)) {
        AppendCodeEscape(quoted, code);
      } else {
        quoted += text.substr(0, length);
      }
      text.remove_prefix(length);
    }
  }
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
