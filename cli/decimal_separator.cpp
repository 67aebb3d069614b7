#include "decimal_separator.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

#include <array>

namespace kelvaro {

#if defined(_WIN32)

std::string DecimalSeparatorFromEnvironment() {
  // LOCALE_SDECIMAL holds at most four UTF-16 units, the terminating zero included.
  std::array<wchar_t, 4> separator{};
  const int units = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator.data(),
                                    static_cast<int>(separator.size()));
  if (units <= 1) return ".";
  // The first character, which may be a surrogate pair, in UTF-8.
  const int firstUnits = IS_HIGH_SURROGATE(separator[0]) && units > 2 ? 2 : 1;
  std::array<char, 4> utf8{};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, separator.data(), firstUnits, utf8.data(),
                                        static_cast<int>(utf8.size()), nullptr, nullptr);
  if (bytes <= 0) return ".";
  return std::string(utf8.data(), static_cast<std::size_t>(bytes));
}

#else

std::string DecimalSeparatorFromEnvironment() {
  // newlocale with "" takes the locale name from LC_ALL, LC_NUMERIC and LANG, in that order.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return ".";
  const std::string radix = nl_langinfo_l(RADIXCHAR, numeric);
  freelocale(numeric);
  if (radix.empty()) return ".";
  // The first character, which in UTF-8 may take several bytes.
  std::size_t length = 1;
  while (length < radix.size() && (static_cast<unsigned char>(radix[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return radix.substr(0, length);
}

#endif

}  // namespace kelvaro
