#pragma once

#include <QColorDialog>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <functional>

// A plain rectangle with a solid fill and a one-pixel black outline: the obstacle shapes and
// the chosen-colour swatch.
class ShapeWidget : public QWidget {
  Q_OBJECT
 public:
  ShapeWidget(QColor brush, QWidget* parent);
  void setBrushColor(QColor color);
  QColor brushColor() const { return brush_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor brush_;
};

// A control that runs a command when pressed with the left button: the [CLOSE] label and the
// read-out edits that start a scripted sequence. Where it takes the keyboard focus, Enter and
// Space run the command as well, as they would on a button.
template <class Base>
class Clickable : public Base {
 public:
  using Base::Base;
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    Base::mousePressEvent(event);
    if (onClick && event->button() == Qt::LeftButton) onClick();
  }

  void keyPressEvent(QKeyEvent* event) override {
    const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                           event->key() == Qt::Key_Space;
    if (!onClick || !activates || event->modifiers() & ~Qt::KeypadModifier)
      return Base::keyPressEvent(event);
    event->accept();
    if (!event->isAutoRepeat()) onClick();  // a held key runs the command once
  }
};

using ClickableLabel = Clickable<QLabel>;
using ClickableEdit = Clickable<QLineEdit>;

// A push button whose caption wraps onto several lines when it does not fit; text() stays
// the caption as given.
class WordWrapButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// The colour picker. It opens with the colour it returned last (black the first time), not
// with whatever the user left in it before a cancel.
class ColorPicker : public QColorDialog {
  Q_OBJECT
 public:
  explicit ColorPicker(QWidget* parent);

  // Shows the dialog modally; true when the user confirmed a colour, which color() then holds.
  bool execute();
  QColor color() const { return color_; }

 private:
  QColor color_{Qt::black};
};
