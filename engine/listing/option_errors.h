#pragma once

#include <string>
#include <string_view>

#include "arithmetic/errors.h"

namespace kelvaro {

// The result of read(), which reads an option's text; a notation error it raises gets the
// option's name in front of its message ("--range: '0' is not a resistance ...").
template <typename TRead>
auto WithOption(std::string_view option, TRead read) {
  try {
    return read();
  } catch (const ENotationError& error) {
    throw ENotationError(std::string(option) + ": " + error.Message());
  }
}

}  // namespace kelvaro
