#pragma once

#include "hint_timing.h"

namespace kelvaro {

// The application's style with radio buttons measured as the window was laid out: a 13-pixel
// indicator and 4 pixels before the text, so that the range choices' texts fit their widths. Their
// hints keep the application's timing.
class TRadioButtonStyle final : public THintTimingStyle {
  Q_OBJECT

 public:
  explicit TRadioButtonStyle(QObject* parent);

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
};

}  // namespace kelvaro
