#include "listing/query_input.h"

namespace kelvaro {

std::string_view InputName(TQueryInput input) {
  switch (input) {
    case TQueryInput::Target:
      return "TARGET";
    case TQueryInput::Tolerance:
      return "TOLERANCE";
    case TQueryInput::Ratio:
      return "--ratio";
    case TQueryInput::InputVoltage:
      return "--vin";
    case TQueryInput::ReferenceVoltage:
      return "--vref";
    case TQueryInput::OutputVoltage:
      return "--vout";
    case TQueryInput::Impedance:
      return "--impedance";
    case TQueryInput::Range:
      return "--range";
    case TQueryInput::Excluded:
      return "--exclude";
    case TQueryInput::Limit:
      return "--limit";
    case TQueryInput::PartTolerance:
      return "--part-tolerance";
    case TQueryInput::MaxNew:
      return "--max-new";
    case TQueryInput::Series:
      return "--series";
    case TQueryInput::ReferenceTolerance:
      return "--vref-tolerance";
    case TQueryInput::MaxPower:
      return "--max-power";
  }
  return "";
}

}  // namespace kelvaro
