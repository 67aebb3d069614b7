#pragma once

#include <QHeaderView>

namespace kelvaro {

class TStringGrid;

// The grid's fixed heading row 0, painted through the grid's cell painting: the style's header
// look (gradients, sort marks) never shows. Columns are sized by dragging the line at a heading
// cell's right edge. Right of the last column the heading row shows the cell background.
class TGridHeader final : public QHeaderView {
  Q_OBJECT

 public:
  explicit TGridHeader(TStringGrid& grid);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  TStringGrid& Grid;
};

}  // namespace kelvaro
