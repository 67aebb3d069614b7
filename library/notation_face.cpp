// The notations of notation.h over the engine's.

#include <kelvaro/notation.h>

#include <cmath>

#include "face.h"
#include "notation/error_percent_text.h"
#include "notation/notation_decimal.h"
#include "notation/resistance_text.h"
#include "notation/round_trip_text.h"

namespace kelvaro::api {

double ParseResistance(std::string_view text) {
  return Translated([&] { return kelvaro::ResistanceFromText(text); });
}

TRange ParseResistanceRange(std::string_view text) {
  return Translated([&] {
    const kelvaro::TResistanceRange range = kelvaro::ResistanceRangeFromText(text);
    return TRange{range.Min, range.Max};
  });
}

double ParseVoltage(std::string_view text) {
  return Translated([&] { return kelvaro::VoltageFromText(text); });
}

double ParsePercent(std::string_view text) {
  return Translated([&] { return kelvaro::PercentFromText(text); });
}

TUnits UnitsFromName(std::string_view name) {
  const kelvaro::TResistanceUnits units = Translated([&] {
    try {
      return kelvaro::ResistanceUnitsFromName(name);
    } catch (const kelvaro::ENotationError& error) {
      throw kelvaro::ENotationError("--units: " + error.Message());
    }
  });
  return units == kelvaro::TResistanceUnits::Si    ? TUnits::Si
         : units == kelvaro::TResistanceUnits::Rkm ? TUnits::Rkm
                                                   : TUnits::Plain;
}

std::string_view UnitsName(TUnits units) {
  return ChoiceName(kelvaro::UnitsNames, EngineUnits(units));
}

std::string FormatResistance(double ohms, TUnits units) {
  if (!(ohms > 0 && std::isfinite(ohms))) {
    throw Exception("a resistance to write is positive and finite");
  }
  return kelvaro::ResistanceToText(ohms, EngineUnits(units));
}

std::string ShortestText(double value) {
  if (!std::isfinite(value)) throw Exception("a number to write is finite, not infinite or NaN");
  return kelvaro::ShortestText(value);
}

std::string ErrorPercentText(double errorPercent) {
  return kelvaro::ErrorPercentText(errorPercent);
}

}  // namespace kelvaro::api
