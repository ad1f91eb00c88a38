#include "settings/settings_model.h"

#include <algorithm>

#include "settings/world_effects.h"

namespace settings {
namespace {

std::vector<int> startValues() {
  std::vector<int> values;
  for (const SettingRow& row : settingRows()) values.push_back(row.start);
  return values;
}

int clampedTo(const SettingRow& row, int value) {
  const Range reach = row.kind == Kind::Group ? Range{NoItem, row.range.max} : row.range;
  return reach.clamped(value);
}

}  // namespace

SettingsModel::SettingsModel() : values_(startValues()), shown_(values_) {}

int SettingsModel::value(std::string_view key) const { return values_[rowNumber(key)]; }

void SettingsModel::set(std::size_t row, int value) {
  value = clampedTo(settingRows()[row], value);
  if (value == values_[row]) return;
  values_[row] = value;
  const int shown = applyEffect(*this, row, value);
  // An effect that draws lets other events run between two agents; one of them may have
  // changed this setting again, and that change is the one the listeners have heard last.
  if (values_[row] != value) return;
  shown_[row] = shown;
  tell(row, value);
}

void SettingsModel::take(std::size_t row, int value) {
  if (value == values_[row]) return;
  values_[row] = shown_[row] = value;
  tell(row, value);
}

void SettingsModel::tell(std::size_t row, int value) const {
  // A listener may listen or stop listening while it is told.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(row, value);
}

void SettingsModel::set(std::string_view key, int value) { set(rowNumber(key), value); }

void SettingsModel::reset() {
  values_ = startValues();
  shown_ = values_;
  listeners_.clear();
}

int SettingsModel::listen(Listener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void SettingsModel::stopListening(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

SettingsModel& model() {
  static SettingsModel theModel;
  return theModel;
}

}  // namespace settings
