#include "ui/panel/settings_view.h"

#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "settings/settings_model.h"
#include "settings/world_effects.h"
#include "ui/panel/accessible_names.h"
#include "ui/panel/panel_settings.h"

namespace {

// A read-out wide enough for the widest value its row takes: six digits once the population
// may reach 100000. It grows into the gaps beside it, up to its slider and its label, and where
// that is not enough its digits grow smaller; the panel's own ranges fit as laid out.
void fitReadOut(QLineEdit& edit, const QSlider& slider, const QLabel& label,
                const settings::Range& range) {
  constexpr int InnerMargin = 1;  // the edit's own margin either side of its text
  const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
  const int margins = 2 * (frame + InnerMargin);
  const QString widest = QString::number(std::max(std::abs(range.min), std::abs(range.max)));
  const int text = edit.fontMetrics().horizontalAdvance(widest);
  if (text + margins <= edit.width()) return;
  const int left = slider.geometry().right() + 1;
  const int right = std::max(edit.geometry().right(), label.x() - 1);
  edit.setGeometry(left, edit.y(), right + 1 - left, edit.height());
  if (text + margins <= edit.width()) return;
  QFont smaller = edit.font();
  if (smaller.pointSizeF() <= 0) return;  // a size in pixels: left as it is
  smaller.setPointSizeF(smaller.pointSizeF() * (edit.width() - margins) / text);
  edit.setFont(smaller);
}

}  // namespace

SettingsView::SettingsView(ControlPanel& panel, settings::SettingsModel& model)
    : panel_(panel),
      model_(model),
      listening_(model.listen([this](std::size_t row, int value) { show(row, value); })) {
  for (const SliderSetting& s : sliderSettings)
    fitReadOut(*(panel_.*s.edit), *(panel_.*s.control), *(panel_.*s.label), rowOf(s).range);
}

SettingsView::~SettingsView() { model_.stopListening(listening_); }

// The read-out shows the new value before its effect runs, as the user sees the slider move;
// an effect that draws lets other events run meanwhile. The control then shows the model again:
// a value it held that the model already had leaves a read-out the user typed in, or a change
// made meanwhile by another event, as the model has it.
void SettingsView::takeFrom(const QSlider* slider) {
  for (const SliderSetting& s : sliderSettings) {
    if (panel_.*s.control != slider) continue;
    const settings::SettingRow& row = rowOf(s);
    const int value = slider->value();
    (panel_.*s.edit)->setText(QString::number(row.countsDown ? row.range.max - value : value));
    model_.set(row, value);
    show(settings::numberOf(row), model_.value(row));
  }
}

void SettingsView::takeFrom(const RadioGroup* group) {
  for (const GroupSetting& g : groupSettings)
    if (panel_.*g.control == group) model_.set(rowOf(g), group->itemIndex());
}

void SettingsView::show(std::size_t row, int value) {
  const settings::SettingRow& changed = settings::settingRows()[row];
  for (const SliderSetting& s : sliderSettings) {
    if (&rowOf(s) != &changed) continue;
    const QSignalBlocker quiet(panel_.*s.control);
    (panel_.*s.control)->setValue(value);
    (panel_.*s.edit)->setText(QString::number(model_.shown(row)));
    return;
  }
  for (const GroupSetting& g : groupSettings) {
    if (&rowOf(g) != &changed) continue;
    (panel_.*g.control)->loadItemIndex(value);
    if (changed.name == "rule") {
      panel_.Label5->setText(settings::independenceCaption(value));
      nameSlidersAfterTheirLabels(panel_);
    }
    return;
  }
  if (changed.kind == settings::Kind::Colour)
    panel_.ShapeColor->setBrushColor(QColor::fromRgb(static_cast<QRgb>(value)));
  if (changed.kind == settings::Kind::Obstacle) {
    for (int i = 0; i < settings::ObstacleCount; ++i) {
      if (changed.section != settings::obstacleShape(i).section) continue;
      ShapeWidget* shape = panel_.*obstacleSettings[static_cast<std::size_t>(i)];
      if (changed.name == "left") shape->move(value, shape->y());
      if (changed.name == "top") shape->move(shape->x(), value);
      if (changed.name == "visible") shape->setVisible(value != 0);
    }
  }
}
