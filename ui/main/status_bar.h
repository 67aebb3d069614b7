#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>

namespace kelvaro {

// A status bar of two text panels and a size grip. The first panel is FirstPanelWidth pixels wide;
// the second, the last, reaches the size grip whatever the bar's width. Texts are drawn in the
// system's status-bar font, not the window's.
class TStatusBar final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int FirstPanelWidth = 100;
  static constexpr int PanelCount = 2;

  explicit TStatusBar(QWidget* parent);

  QString PanelText(int index) const;
  void SetPanelText(int index, const QString& text);
  const QLabel& Panel(int index) const;

 signals:
  // Every write of a panel's text, in the order they happen (also when the text stays the same).
  void PanelTextWritten(int index, const QString& text);

 private:
  std::array<QLabel*, PanelCount> Panels{};
};

}  // namespace kelvaro
