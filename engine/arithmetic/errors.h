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

// A text the user wrote, in single quotes, as the notation messages quote it. The text is taken as
// it stands (with any NUL byte it holds), since Message() keeps the whole message.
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
