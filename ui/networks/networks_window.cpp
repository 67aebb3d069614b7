#include "networks_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "classic_colours.h"

namespace kelvaro {
namespace {

// The first dropped URL that is a local file, or nothing.
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

}  // namespace

TNetworksWindow::TNetworksWindow(QSettings& settings, TFileChooser& chooser, QWidget* parent)
    : QWidget(parent), Settings(settings) {
  setWindowTitle(tr("Kelvaro Networks"));
  setPalette(ClassicPalette());
  setAcceptDrops(true);
  auto* layout = new QVBoxLayout(this);
  Pages = new QTabWidget;
  Pages->setObjectName(QStringLiteral("pages"));
  NetworksTab = new TNetworksPage(settings, chooser);
  DividerTab = new TDividerPage(settings, chooser);
  Pages->addTab(NetworksTab, tr("&Networks"));
  Pages->addTab(DividerTab, tr("&Divider"));
  layout->addWidget(Pages);
  NetworksTab->OrderTabs();
  DividerTab->OrderTabs();

  NetworksTab->RestoreQuery(settings);
  DividerTab->RestoreQuery(settings);
  Pages->setCurrentIndex(settings.value(QStringLiteral("window/page"), 0).toInt());
  if (!restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray())) {
    // Within the screen, with room for the frame, where the font (a scale factor of 2, a large
    // font) would make the window larger.
    const QSize room = screen()->availableGeometry().size() * ScreenShare;
    resize(sizeHint().boundedTo(room));
  }
  Pages->currentWidget()->setFocus();
}

TQueryPage& TNetworksWindow::CurrentPage() const {
  return Pages->currentIndex() == 1 ? static_cast<TQueryPage&>(*DividerTab) : *NetworksTab;
}

QSize TNetworksWindow::sizeHint() const {
  return {fontMetrics().averageCharWidth() * WindowColumns,
          fontMetrics().lineSpacing() * WindowLines};
}

void TNetworksWindow::closeEvent(QCloseEvent* event) {
  NetworksTab->SaveQuery(Settings);
  DividerTab->SaveQuery(Settings);
  Settings.setValue(QStringLiteral("window/page"), Pages->currentIndex());
  Settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
  Settings.sync();
  event->accept();
}

void TNetworksWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TNetworksWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  CurrentPage().UseStockFile(path);
  event->acceptProposedAction();
}

}  // namespace kelvaro
