/*
 * Paints the flat shapes and the wrapping button, and runs the colour dialog so that only a
 * confirmed choice replaces the stored colour.
 */
#include "ui/panel/panel_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

ShapeWidget::ShapeWidget(QColor brush, QWidget* parent) : QWidget(parent), brush_(brush) {}

void ShapeWidget::setBrushColor(QColor color) {
  brush_ = color;
  update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.setBrush(brush_);
  // A one-pixel outline reaches one pixel beyond the given width and height, so a 20 by 20 swatch
  // passes 19 by 19 to keep its right and bottom edges visible.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void WordWrapButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // With the text removed the style draws just the button itself; the wrapped caption is painted
  // over it below.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
  painter.drawText(rect().adjusted(3, 1, -3, -1), Qt::AlignCenter | Qt::TextWordWrap, text());
}

ColorPicker::ColorPicker(QWidget* parent) : QColorDialog(parent) {
  setObjectName("ColorDialog1");
  setModal(true);
}

bool ColorPicker::execute() {
  setCurrentColor(color_);
  if (exec() != QDialog::Accepted) return false;
  color_ = selectedColor();
  return true;
}
