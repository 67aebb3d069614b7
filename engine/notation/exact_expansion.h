#pragma once

#include <string>

namespace kelvaro {

// The exact value of a finite double in positional decimal, every digit of it: a double is an
// integer times a power of two, so its expansion ends (at most 767 significant digits). For a
// tooltip that shows what a listing's rounded texts stand for.
//   4700 -> "4700"   0.1 -> "0.1000000000000000055511151231257827021181583404541015625"
//   -2.5 -> "-2.5"   1e23 -> "99999999999999991611392"   -0.0 -> "-0"
// Not for infinities or NaN (raises Exception).
std::string ExactExpansionText(double value);

}  // namespace kelvaro
