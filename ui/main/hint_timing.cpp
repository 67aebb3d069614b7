#include "hint_timing.h"

namespace kelvaro {

THintTimingStyle::THintTimingStyle(QStyle* base) : QProxyStyle(base) {}

int THintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return HintPause;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace kelvaro
