#include "status_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSizeGrip>

namespace kelvaro {

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
  // The font of status bars, resolved completely so that the window's font does not reach it.
  QFont statusFont = QApplication::font("QStatusBar");
  statusFont.setResolveMask(QFont::AllPropertiesResolved);
  setFont(statusFont);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (std::size_t index = 0; index < Panels.size(); ++index) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("Panel%1").arg(index));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setIndent(2);
    panel->setTextFormat(Qt::PlainText);
    panel->setMinimumWidth(0);
    Panels[index] = panel;
  }
  Panels[0]->setFixedWidth(FirstPanelWidth);
  Panels[1]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(Panels[0]);
  layout->addWidget(Panels[1], 1);
  layout->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);
}

QString TStatusBar::PanelText(int index) const { return Panel(index).text(); }

void TStatusBar::SetPanelText(int index, const QString& text) {
  Panels.at(static_cast<std::size_t>(index))->setText(text);
  emit PanelTextWritten(index, text);
}

const QLabel& TStatusBar::Panel(int index) const {
  return *Panels.at(static_cast<std::size_t>(index));
}

}  // namespace kelvaro
