#include "schematic_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "results_model.h"
#include "schematic_glyph.h"

namespace kelvaro {

TSchematicDelegate::TSchematicDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void TSchematicDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const QVariant schematic = index.data(TResultsModel::SchematicRole);
  if (!schematic.canConvert<TSchematic>()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

  const int step = SchematicStep(option.fontMetrics.lineSpacing());
  const TSchematic glyph = schematic.value<TSchematic>();
  const QSize size = SchematicSize(glyph, step);
  const QPoint topLeft(option.rect.left() + step,
                       option.rect.top() + (option.rect.height() - size.height()) / 2);
  const QPalette::ColorGroup group =
      option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  const QColor ink = option.palette.color(
      group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
  painter->save();
  painter->setClipRect(option.rect);
  PaintSchematic(*painter, topLeft, glyph, step, ink);
  painter->restore();
}

QSize TSchematicDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const QVariant schematic = index.data(TResultsModel::SchematicRole);
  if (!schematic.canConvert<TSchematic>()) return QStyledItemDelegate::sizeHint(option, index);
  const int step = SchematicStep(option.fontMetrics.lineSpacing());
  return SchematicSize(schematic.value<TSchematic>(), step) + QSize(2 * step, 2 * step);
}

}  // namespace kelvaro
