#include "ui/panel/typed_values.h"

#include <QEvent>
#include <algorithm>

#include "ui/panel/panel_settings.h"
#include "ui/panel/whole_number_validator.h"

namespace {

// One read-out box that takes typed values for its slider; it lives as long as the box.
class TypedValue : public QObject {
 public:
  TypedValue(QLineEdit* edit, QSlider* slider, bool fromMaximum)
      : QObject(edit), edit_(edit), slider_(slider), fromMaximum_(fromMaximum) {
    const int first = shown(slider->minimum()), last = shown(slider->maximum());
    const auto [bottom, top] = std::minmax(first, last);
    edit->setValidator(new WholeNumberValidator(bottom, top, edit));
    connect(edit, &QLineEdit::returnPressed, this, &TypedValue::apply);
    edit->installEventFilter(this);
  }

 protected:
  // A box that still has the focus when the window goes loses it in the middle of its own
  // destruction, when it is no longer a line edit and its slider may be gone: not a box to
  // tidy up any more.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusOut || !qobject_cast<QLineEdit*>(watched)) return false;
    if (edit_->isModified()) showSliderValue();
    return false;
  }

 private:
  // Showing and taking a value are the same mapping: a value counted from the maximum maps
  // back onto its position.
  int shown(int position) const { return fromMaximum_ ? slider_->maximum() - position : position; }

  // The validator lets Enter through only for a value in range.
  void apply() {
    slider_->setValue(shown(edit_->text().toInt()));
    if (edit_->isModified()) showSliderValue();  // the slider stood there: no handler wrote
  }

  void showSliderValue() { edit_->setText(QString::number(shown(slider_->value()))); }

  QLineEdit* edit_;
  QSlider* slider_;
  bool fromMaximum_;
};

}  // namespace

void acceptTypedValues(ControlPanel& panel) {
  for (const SliderSetting& slider : sliderSettings)
    new TypedValue(panel.*slider.edit, panel.*slider.control, rowOf(slider).countsDown);
}
