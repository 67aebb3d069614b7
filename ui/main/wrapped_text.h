#pragma once

#include <QString>
#include <QTextLayout>
#include <QWidget>

namespace kelvaro {

// A plain text in several lines: it breaks between words, and anywhere within a word too long for
// a line, so that every character shows however long the text. Lines are at most WrapWidth
// pixels wide; a shorter text takes its own width.
class TWrappedText final : public QWidget {
  Q_OBJECT

 public:
  TWrappedText(const QString& text, int wrapWidth, QWidget* parent);

  QString Text() const { return Shown; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The width in whole pixels of the widest line the text has when broken within WrapWidth.
  int WidestLine() const;
  // Breaks the text into lines of at most `width` pixels; returns the height they take.
  int BreakLines(QTextLayout& layout, int width) const;

  QString Shown;  // line breaks as line separators
  int WrapWidth;
};

}  // namespace kelvaro
