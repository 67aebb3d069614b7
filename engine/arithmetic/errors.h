#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvaro {

// Every failure of a command is one of these. Messages are UTF-8 and are shown to the user as they
// stand (through ErrorBoxText), so they are the program's own texts, Japanese included.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message), Text(message) {}
  // The whole message; what() ends at the first NUL byte, which a rejected text may contain.
  std::string Message() const { return Text; }

 private:
  std::string Text;
};

// A text that is not a number under the number text rules.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A text that is not written in one of the notations of the network search and the divider
// (resistances, ranges, voltages, series names); the message names the text and the accepted forms.
class ENotationError : public Exception {
 public:
  using Exception::Exception;
};

// A finite value too large for the 64-bit double it is stored into.
class EOverflow : public Exception {
 public:
  EOverflow() : Exception("浮動小数点数のオーバーフロー") {}
};

// A text the user wrote, in single quotes, as the messages of the searches quote it. Characters a
// terminal would not show, or show as nothing, are written as escapes, so that the message shows
// what the text holds (a file saved with a byte-order mark or a NUL byte): C0 and C1 controls and
// DEL as \x00 .. \x1f, \x7f and \u0080 .. \u009f; the invisible and direction-changing
// characters (U+00A0, U+00AD, U+200B..U+200F, U+2028..U+202F, U+2060..U+2064, U+FEFF) as \u200b,
// \ufeff; a byte that is no part of a UTF-8 character as \xff. Any other character stands as it
// is: 'Ω', '4k7'.
std::string QuotedText(std::string_view text);

// The text of the error box for a message: the message with a full stop appended, unless it is
// empty or its last character's code is no higher than that of "." (any non-ASCII last character,
// such as a Japanese one, always gets the full stop).
std::string ErrorBoxText(std::string_view message);

// The error box text of a failure, the one road from an exception to what the window's box and
// the command line show: the whole Message() of the program's own exceptions (what() would end at
// the first NUL byte, which a rejected input may hold), what() of any other.
std::string ErrorBoxText(const std::exception& failure);

}  // namespace kelvaro
