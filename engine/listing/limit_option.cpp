#include "listing/limit_option.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "listing/query_input.h"
#include "search/parts.h"

namespace kelvaro {
namespace {

// The whole number a text of decimal digits writes, the type's greatest beyond it; anything else
// raises EInputError for the input.
template <typename TWhole>
TWhole WholeFromText(std::string_view text, TQueryInput input) {
  TWhole whole = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, whole);
  if (text.empty() || stop != end) {
    std::string message(InputName(input));
    message += ": '";
    message += text;
    message += "' is not a whole number";
    throw EInputError(input, message);
  }
  if (error == std::errc::result_out_of_range) return std::numeric_limits<TWhole>::max();
  return whole;
}

}  // namespace

std::size_t LimitFromText(std::string_view text) {
  return WholeFromText<std::size_t>(text, TQueryInput::Limit);
}

std::uint32_t MaxNewFromText(std::string_view text) {
  static_assert(UnlimitedUses == std::numeric_limits<std::uint32_t>::max());
  return WholeFromText<std::uint32_t>(text, TQueryInput::MaxNew);
}

}  // namespace kelvaro
