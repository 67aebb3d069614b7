#pragma once

#include <QProxyStyle>
#include <QStyle>

namespace kelvaro {

// When hints (tooltips) come and go, as on the classic desktop: a hint shows once the pointer has
// rested HintPause on its control and hides HintHidePause after it showed. Qt's own defaults are
// 700 ms and 10 s (plus 40 ms a character past the hundredth).
inline constexpr int HintPause = 500;  // ms
inline constexpr int HintHidePause =
    2500;  // ms, given to each control with QWidget::setToolTipDuration

// A style with the hint pause: Qt asks the style of the control under the pointer how long to wait
// (SH_ToolTip_WakeUpDelay). Everything else is the base style's; without one, the desktop's style
// (as QProxyStyle chooses it).
class THintTimingStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit THintTimingStyle(QStyle* base = nullptr);

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

}  // namespace kelvaro
