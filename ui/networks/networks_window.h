#pragma once

// Kelvaro Networks' window: the Networks page (find) and the Divider page (divider) on two tabs.
// A file dropped anywhere on the window becomes the current page's stock file. The current page's
// first field has the focus when the window opens. The window opens
// with each page's last query and the last size and page, kept in the settings it is given, and
// keeps them again when it closes (each page also keeps its query whenever it runs one).
//
// Sizes come from the font: a first start opens the window WindowColumns average characters wide
// (a three-part listing's columns up to r4 in view) and WindowLines lines high, within ScreenShare
// of the screen's width and height.

#include <QSettings>
#include <QTabWidget>
#include <QWidget>

#include "divider_page.h"
#include "file_chooser.h"
#include "networks_page.h"

namespace kelvaro {

inline constexpr int WindowColumns = 136;
inline constexpr int WindowLines = 64;
inline constexpr double ScreenShare = 0.9;

class TNetworksWindow final : public QWidget {
  Q_OBJECT

 public:
  TNetworksWindow(QSettings& settings, TFileChooser& chooser, QWidget* parent = nullptr);

  QTabWidget& Tabs() const { return *Pages; }
  TNetworksPage& Networks() const { return *NetworksTab; }
  TDividerPage& Divider() const { return *DividerTab; }
  TQueryPage& CurrentPage() const;

  QSize sizeHint() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QSettings& Settings;
  QTabWidget* Pages;
  TNetworksPage* NetworksTab;
  TDividerPage* DividerTab;
};

}  // namespace kelvaro
