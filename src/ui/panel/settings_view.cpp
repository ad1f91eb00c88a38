#include "ui/panel/settings_view.h"

#include <QSignalBlocker>

#include "settings/settings_model.h"
#include "settings/world_effects.h"
#include "ui/panel/accessible_names.h"
#include "ui/panel/panel_settings.h"

SettingsView::SettingsView(ControlPanel& panel, settings::SettingsModel& model)
    : panel_(panel),
      model_(model),
      listening_(model.listen([this](std::size_t row, int value) { show(row, value); })) {}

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
