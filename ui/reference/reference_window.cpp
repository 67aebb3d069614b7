#include "reference_window.h"

#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app_fonts.h"
#include "app_pictures.h"
#include "classic_colours.h"

namespace kelvaro {

namespace {

// The scroll area and its content take the window's button-face background.
QWidget* AddScrolledContent(QWidget* window, QSize extent) {
  auto* const layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const scrollArea = new QScrollArea(window);
  scrollArea->setObjectName("ScrollArea");
  scrollArea->setFrameShape(QFrame::NoFrame);
  scrollArea->setWidgetResizable(false);
  scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollArea->viewport()->setBackgroundRole(QPalette::Window);
  layout->addWidget(scrollArea);
  auto* const content = new QWidget(scrollArea);
  content->setObjectName("Content");
  content->setFixedSize(extent);
  scrollArea->setWidget(content);
  return content;
}

}  // namespace

TReferenceLayout::TReferenceLayout(QWidget* window, const TReferenceWindowSettings& settings)
    : Content(window) {
  int fontPixelHeight = settings.FontPixelHeight;
  if (settings.Scaled) {
    const int dpi = window->logicalDpiY();
    Scale = TLayoutScale::ForScreen(dpi, settings.FontPixelHeight);
    fontPixelHeight = ScaledFontPixelHeight(dpi, settings.FontPixelHeight);
  }
  window->setWindowTitle(QStringLiteral("Reference"));
  window->setWindowIcon(QIcon(QPixmap::fromImage(DrawReferenceIcon())));
  // The classic colours: the window background is the button face.
  window->setPalette(ClassicPalette());
  window->setAutoFillBackground(true);
  window->setFont(AppFont(settings.FontFamily, fontPixelHeight));
  window->move(settings.Position);
  window->resize(settings.ClientSize);
  if (settings.Scaled) {
    const QSize extent = Scale.Apply(QRect(QPoint(0, 0), settings.ContentExtent)).size();
    Content = AddScrolledContent(window, extent);
  }
}

QLabel* TReferenceLayout::AddPicture(const char* name, const QImage& picture,
                                     const QRect& control) const {
  auto* const label = new QLabel(Content);
  label->setObjectName(name);
  label->setPixmap(QPixmap::fromImage(picture));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setScaledContents(false);
  label->setGeometry(Scale.Apply(control));
  return label;
}

QLabel* TReferenceLayout::AddLabel(const char* name, const QString& text,
                                   const QPoint& topLeft) const {
  auto* const label = new QLabel(text, Content);
  label->setObjectName(name);
  label->setAutoFillBackground(true);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(false);
  label->setContentsMargins(0, 0, 0, 0);
  label->setMargin(0);
  label->setIndent(0);
  label->move(Scale.Apply(topLeft));
  label->resize(label->fontMetrics().horizontalAdvance(text), label->fontMetrics().height());
  return label;
}

}  // namespace kelvaro
