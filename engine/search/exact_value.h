#pragma once

// The exact value of a network, and of a divider's ratio, from the decimals of their parts.
//
// A network's formula is read once from its written pattern: "R" is the next part in evaluation
// order, "+" parts in series, "||" parts in parallel (1/(1/a + 1/b) = ab/(a+b)), parentheses
// group:
//   "R+R+R"          a + b + c
//   "(R||R)+R"       ab/(a+b) + c
//   "(R+R)||R"       (a+b)c/(a+b+c)
//   "(R||R)+(R||R)"  ab/(a+b) + cd/(c+d)
// A chain of one operator reads left to right (R||R||R is (a||b)||c); in exact arithmetic the
// grouping does not change the value. "+" and "||" do not mix without parentheses. At most
// MaxFormulaParts parts.
//
// The values are TExactFraction (exact_fraction.h). Over a common power of ten the parts are
// integers of a few digits (an E-series value has at most three), so a network of up to four
// parts and its comparisons with a target fit 128 bits for the ranges people use; parts many
// decades apart, or decimals of many digits, continue in cpp_int, exact either way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "search/exact_fraction.h"
#include "search/exact_fraction_parts.h"

namespace kelvaro {

inline constexpr std::size_t MaxFormulaParts = 4;

enum class TFormulaStep : std::uint8_t {
  Part,      // the next part
  Series,    // the two values on top, in series
  Parallel,  // the two values on top, in parallel
};

// A formula in postfix order: "(R||R)+R" is Part Part Parallel Part Series.
struct TFormula {
  std::array<TFormulaStep, 2 * MaxFormulaParts - 1> Steps{};
  std::uint8_t StepCount = 0;
  std::uint8_t PartCount = 0;
};

namespace formula_reading {

// Raises Exception naming the pattern.
[[noreturn]] void RejectPattern(std::string_view pattern);

// A recursive reading of the pattern grammar above, writing the postfix steps as it goes.
struct TReader {
  std::string_view Pattern;
  std::size_t At = 0;
  TFormula Formula{};

  constexpr void Emit(TFormulaStep step) {
    if (Formula.StepCount == Formula.Steps.size()) RejectPattern(Pattern);
    Formula.Steps[Formula.StepCount++] = step;
  }
  constexpr bool Take(std::string_view token) {
    if (Pattern.substr(At, token.size()) != token) return false;
    At += token.size();
    return true;
  }
  constexpr void Term() {
    if (Take("R")) {
      if (Formula.PartCount == MaxFormulaParts) RejectPattern(Pattern);
      ++Formula.PartCount;
      Emit(TFormulaStep::Part);
    } else if (Take("(")) {
      Expression();
      if (!Take(")")) RejectPattern(Pattern);
    } else {
      RejectPattern(Pattern);
    }
  }
  constexpr void Expression() {
    Term();
    bool chained = false;
    TFormulaStep chain = TFormulaStep::Series;
    for (;;) {
      TFormulaStep step = TFormulaStep::Series;
      if (Take("+")) {
        step = TFormulaStep::Series;
      } else if (Take("||")) {
        step = TFormulaStep::Parallel;
      } else {
        return;
      }
      if (chained && step != chain) RejectPattern(Pattern);
      chained = true;
      chain = step;
      Term();
      Emit(step);
    }
  }
};

}  // namespace formula_reading

// The formula of a written pattern; raises Exception for any other text (in a constant
// expression, the program does not compile).
constexpr TFormula FormulaOf(std::string_view pattern) {
  formula_reading::TReader reader{pattern};
  reader.Expression();
  if (reader.At != pattern.size()) formula_reading::RejectPattern(pattern);
  return reader.Formula;
}

// The network's value from its parts in evaluation order (at least the formula's part count;
// each positive). Raises Exception for too few parts or a part that is not positive.
TExactFraction NetworkValue(const TFormula& formula, std::span<const TExactFraction> parts);

// The same with the formula known when compiling: its steps unrolled, so that the 128-bit values
// stay in registers, about three times faster than NetworkValue where they fit. A topology table
// keeps one per entry: &NetworkValueOf<FormulaOf("(R||R)+R")>.
template <TFormula Formula>
TExactFraction NetworkValueOf(std::span<const TExactFraction> parts);

// A divider's ratio r2 / (r1 + r2), the upper leg r1 and the lower leg r2 positive, computed as
// 1 / (1 + r1/r2) = n2 d1 / (n1 d2 + n2 d1), each leg n/d over their common power of ten.
TExactFraction DividerRatio(const TExactFraction& upper, const TExactFraction& lower);

namespace exact_value_detail {

// The value on 128 bits throughout from the parts partOf(0), partOf(1), ... in evaluation order
// (each a TParts<TInt128>, or false where a part does not fit: partOf(k, parts)): false when a
// part or a step does not fit, or a part is not positive (which NetworkValue reports). Always
// inlined, so that a formula known when compiling unrolls (the compiler would call it once for
// all, since it is large).
template <class TPartOf>
[[gnu::always_inline]] inline bool SmallValueOf(const TFormula& formula, const TPartOf& partOf,
                                                exact_parts::TParts<TInt128>& value) {
  std::array<exact_parts::TParts<TInt128>, MaxFormulaParts> stack;
  std::size_t depth = 0;
  std::size_t nextPart = 0;
#pragma GCC unroll 8
  for (std::size_t i = 0; i < formula.StepCount; ++i) {
    const TFormulaStep step = formula.Steps[i];
    if (step == TFormulaStep::Part) {
      if (!partOf(nextPart++, stack[depth])) return false;
      if (stack[depth++].Numerator <= 0) return false;
      continue;
    }
    exact_parts::TParts<TInt128> combined{};
    const bool fits =
        step == TFormulaStep::Series
            ? exact_parts::AddParts(stack[depth - 2], stack[depth - 1], false, combined)
            : exact_parts::ParallelParts(stack[depth - 2], stack[depth - 1], combined);
    if (!fits) return false;
    stack[depth - 2] = combined;
    --depth;
  }
  value = stack[0];
  return true;
}

// A divider's ratio r2 / (r1 + r2) on 128 bits from its legs': n2 d1 / (n1 d2 + n2 d1), the legs
// over their common power of ten; false where something does not fit.
[[gnu::always_inline]] inline bool SmallDividerRatio(const exact_parts::TParts<TInt128>& upper,
                                                     const exact_parts::TParts<TInt128>& lower,
                                                     exact_parts::TParts<TInt128>& ratio) {
  TInt128 n1 = 0;
  TInt128 n2 = 0;
  long long exponent = 0;
  TInt128 upperCross = 0;
  ratio.Exponent = 0;
  return exact_parts::Align(upper, lower, n1, n2, exponent) &&
         exact_parts::Multiply(n2, upper.Denominator, ratio.Numerator) &&
         exact_parts::Multiply(n1, lower.Denominator, upperCross) &&
         exact_parts::Add(upperCross, ratio.Numerator, ratio.Denominator);
}

// SmallValueOf of fractions.
[[gnu::always_inline]] inline bool SmallValue(const TFormula& formula,
                                              std::span<const TExactFraction> parts,
                                              exact_parts::TParts<TInt128>& value) {
  return SmallValueOf(
      formula,
      [&](std::size_t k, exact_parts::TParts<TInt128>& part) {
        if (!TFractionAccess::IsSmall(parts[k])) return false;
        part = TFractionAccess::Small(parts[k]);
        return true;
      },
      value);
}

}  // namespace exact_value_detail

template <TFormula Formula>
TExactFraction NetworkValueOf(std::span<const TExactFraction> parts) {
  exact_parts::TParts<TInt128> value{};
  if (parts.size() >= Formula.PartCount && exact_value_detail::SmallValue(Formula, parts, value))
    return TFractionAccess::Of(value);
  return NetworkValue(Formula, parts);
}

}  // namespace kelvaro
