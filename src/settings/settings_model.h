#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "settings/setting_rows.h"

namespace settings {

// A row's number in settingRows().
inline std::size_t numberOf(const SettingRow& row) {
  return static_cast<std::size_t>(&row - settingRows().data());
}

// What the user has set, one value per row of settingRows(), with no widget: the panel shows
// it, and a run with no window steers the world through it alone. There is one, beside the one
// world; a window starts it afresh as it is built.
class SettingsModel {
 public:
  using Listener = std::function<void(std::size_t row, int value)>;

  SettingsModel();

  int value(std::size_t row) const { return values_[row]; }
  const std::vector<int>& values() const { return values_; }
  int value(std::string_view key) const;
  int value(const SettingRow& row) const { return values_[numberOf(row)]; }
  // What the edit beside a slider shows: Sim Delay shows the delay, Color Range the range the
  // palettes use, the rest their position.
  int shown(std::size_t row) const { return shown_[row]; }

  // As the user's own change: clamped to the row's range; when the value changes, the model
  // keeps it, applies its effect to the world and then tells every listener, in the order they
  // listen, before returning. The same value again does nothing at all.
  void set(std::size_t row, int value);
  void set(std::string_view key, int value);
  void set(const SettingRow& row, int value) { set(numberOf(row), value); }

  // A value the world already holds, changed by other means than the setting (a Shift+click
  // chooses a voiced agent): kept and told to the listeners, with no effect of its own.
  void take(std::size_t row, int value);

  // Every row at its start, without effects; the listeners are dropped.
  void reset();

  // Told of every change, after its effect. Returns a number for stopListening.
  int listen(Listener listener);
  void stopListening(int id);

 private:
  void tell(std::size_t row, int value) const;

  std::vector<int> values_;
  std::vector<int> shown_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 0;
};

// The model of this program's one world.
SettingsModel& model();

// What a group's value means is counted from its first item; a group may also have none
// chosen (-1), which only its own widget can give.
constexpr int NoItem = -1;

}  // namespace settings
