#pragma once

#include <string>

namespace kelvaro {

// The first character of the decimal separator of the user's numeric locale, or "." when it cannot
// be read. On POSIX systems the locale is named by the environment (LC_ALL, then LC_NUMERIC, then
// LANG); on Windows it is the user's default locale of the system settings.
std::string DecimalSeparatorFromEnvironment();

}  // namespace kelvaro
