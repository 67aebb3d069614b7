#include "search/exact_value.h"

#include <string>

#include "arithmetic/errors.h"

namespace kelvaro {

void formula_reading::RejectPattern(std::string_view pattern) {
  throw Exception(QuotedText(pattern) + " is not a network pattern");
}

using exact_parts::TParts;

TExactFraction NetworkValue(const TFormula& formula, std::span<const TExactFraction> parts) {
  if (parts.size() < formula.PartCount) throw Exception("a network's value needs all its parts");
  TParts<TInt128> small{};
  if (exact_value_detail::SmallValue(formula, parts, small)) return TFractionAccess::Of(small);
  // Postfix evaluation: a part pushes its value, an operator replaces the two values on top.
  std::array<TExactFraction, MaxFormulaParts> stack;
  std::size_t depth = 0;
  std::size_t nextPart = 0;
  for (std::size_t i = 0; i < formula.StepCount; ++i) {
    const TFormulaStep step = formula.Steps[i];
    if (step == TFormulaStep::Part) {
      const TExactFraction& part = parts[nextPart++];
      if (part.Sign() <= 0) throw Exception("a network's parts are positive");
      stack[depth++] = part;
      continue;
    }
    TExactFraction& left = stack[depth - 2];
    const TExactFraction& right = stack[depth - 1];
    left = step == TFormulaStep::Series ? left + right : Parallel(left, right);
    --depth;
  }
  return std::move(stack[0]);
}

TExactFraction DividerRatio(const TExactFraction& upper, const TExactFraction& lower) {
  if (upper.Sign() <= 0 || lower.Sign() <= 0) throw Exception("a divider's legs are positive");
  TParts<TInt128> ratio{};
  if (TFractionAccess::IsSmall(upper) && TFractionAccess::IsSmall(lower) &&
      exact_value_detail::SmallDividerRatio(TFractionAccess::Small(upper),
                                            TFractionAccess::Small(lower), ratio))
    return TFractionAccess::Of(ratio);
  const TExactFraction one(1, 1);
  return one / (one + upper / lower);
}

}  // namespace kelvaro
