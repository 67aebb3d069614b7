#include "portable_number_text_check.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>

#include "arithmetic/errors.h"
#include "arithmetic/extended.h"
#include "grid/window_number_text.h"
#include "portable_number_text_reference.h"

namespace kelvaro::reference {
namespace {

constexpr std::array<std::string_view, 3> Separators = {".", ",", "\xD9\xAB"};

std::string_view SeparatorOf(std::span<const std::uint8_t> data) {
  return Separators[data.empty() ? 0 : data[0] % Separators.size()];
}

// The text in double quotes, bytes outside printable ASCII as \xNN.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      quoted += c;
    } else {
      std::array<char, 8> escape{};
      std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
      quoted += escape.data();
    }
  }
  quoted += '"';
  return quoted;
}

std::string Describe(const std::optional<TExtendedBits>& value) {
  if (!value) return "rejected";
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%04X:%016llX", value->SignAndExponent,
                static_cast<unsigned long long>(value->Significand));
  return text.data();
}

}  // namespace

std::string CheckNumberFromText(std::string_view text, std::string_view separator) {
  const auto expected = NumberFromText(text, separator);
  std::optional<TExtendedBits> actual;
  std::string message;
  try {
    actual = kelvaro::NumberFromText(text, separator).ToBits();
  } catch (const EConvertError& error) {
    message = error.Message();
  } catch (const std::exception& error) {
    return Quoted(text) + " raised " + error.what();
  }
  const std::string context = Quoted(text) + " with separator " + Quoted(separator) + ": ";
  if (actual != expected) return context + Describe(actual) + ", reference " + Describe(expected);
  std::string rejection(1, '\'');
  rejection.append(text).append("' は浮動小数点数ではありません");
  if (!actual && message != rejection) return context + "message " + Quoted(message);
  return {};
}

std::string CheckNumberToText(double value, std::string_view separator) {
  const std::string actual = kelvaro::NumberToText(value, separator);
  if (!std::isfinite(value)) return {};
  const std::string expected = NumberToText(value, separator);
  if (actual == expected) return {};
  std::array<char, 64> bits{};
  std::snprintf(bits.data(), bits.size(), "%a (%016llX)", value,
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
  return std::string(bits.data()) + " with separator " + Quoted(separator) + ": " + Quoted(actual) +
         ", reference " + Quoted(expected);
}

TNumberFromTextInput NumberFromTextInput(std::span<const std::uint8_t> data) {
  const auto text = data.empty() ? data : data.subspan(1);
  return {std::string(text.begin(), text.end()), SeparatorOf(data)};
}

TNumberToTextInput NumberToTextInput(std::span<const std::uint8_t> data) {
  std::uint64_t bits = 0;
  for (std::size_t i = 1; i < data.size() && i <= 8; ++i)
    bits |= std::uint64_t{data[i]} << (8 * (i - 1));
  return {std::bit_cast<double>(bits), SeparatorOf(data)};
}

}  // namespace kelvaro::reference
