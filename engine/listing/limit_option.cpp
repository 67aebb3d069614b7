#include "listing/limit_option.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "listing/query_input.h"

namespace kelvaro {

std::size_t LimitFromText(std::string_view text) {
  std::size_t limit = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, limit);
  if (text.empty() || stop != end) {
    std::string message = "--limit: '";
    message += text;
    message += "' is not a whole number";
    throw EInputError(TQueryInput::Limit, message);
  }
  if (error == std::errc::result_out_of_range) return std::numeric_limits<std::size_t>::max();
  return limit;
}

}  // namespace kelvaro
