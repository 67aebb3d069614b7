#include "radio_button_style.h"

namespace kelvaro {

namespace {

constexpr int IndicatorSize = 13;
constexpr int LabelSpacing = 4;

}  // namespace

TRadioButtonStyle::TRadioButtonStyle(QObject* parent) { setParent(parent); }

int TRadioButtonStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                   const QWidget* widget) const {
  switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return IndicatorSize;
    case PM_RadioButtonLabelSpacing:
      return LabelSpacing;
    default:
      return THintTimingStyle::pixelMetric(metric, option, widget);
  }
}

}  // namespace kelvaro
