#pragma once

// The one error of the library: every function that reads what a caller wrote, or runs a search,
// raises kelvaro::api::Exception when the input cannot be used, with the message kelvaro-cli
// prints for the same input, without the program's name:
//   ParseResistance("4k7x")          "'4k7x' is not a resistance: write a number (4700, ...)"
//   TFindOptions with Limit 0 and no Tolerance
//                                    "--limit 0 lists every network in the window: give a
//                                    TOLERANCE"
// Options are named as the command line names them (--range, TARGET), whatever the caller calls
// them. Messages are UTF-8; the window's calculation (grid.h) raises the window's own messages,
// Japanese included. Running out of memory raises std::bad_alloc, as anywhere in C++.

#include <stdexcept>
#include <string>

namespace kelvaro::api {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message), Text(message) {}
  // The whole message; what() ends at the first NUL byte, which a rejected text may hold.
  const std::string& Message() const { return Text; }

 private:
  std::string Text;
};

// A search stopped because its control asked it to (search_control.h).
class ESearchStopped : public Exception {
 public:
  ESearchStopped() : Exception("the search was stopped") {}
};

}  // namespace kelvaro::api
