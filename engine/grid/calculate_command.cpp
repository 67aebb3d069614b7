#include "grid/calculate_command.h"

#include "grid/window_number_text.h"

namespace kelvaro {

void RunCalculateCommand(const TCalculateInputs& inputs, TCombinationEngine& engine,
                         TCalculateTarget& target) {
  if (inputs.ValueText.empty()) target.SetStatusText(MessagePanel, InputAgainText);
  const double value = StoreDouble(NumberFromText(inputs.ValueText, inputs.DecimalSeparator));
  const double tolerance = StoreDouble(
      NumberFromText(inputs.ToleranceText, inputs.DecimalSeparator) / TExtended::FromDouble(100.0));

  const int count = engine.FindCombinations(
      value, tolerance, inputs.LowRange,
      [&target](std::string_view label) { target.SetStatusText(MessagePanel, label); },
      [&target](int resultCount) { target.SetStatusText(CountPanel, IntegerToText(resultCount)); });

  target.BeginGridWrite().Write(engine, inputs.DecimalSeparator);
  target.EndGridWrite();
  target.SetStatusText(CountPanel, IntegerToText(count));
  target.SetStatusText(MessagePanel, CompleteText);
  target.RepaintGrid();
}

}  // namespace kelvaro
