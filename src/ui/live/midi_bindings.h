#pragma once

#include <compare>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sound/control_event.h"

// Which MIDI controller moves which panel setting, and the learning that binds them: a pure
// account of what each controller event asks for, so that the window only carries it out.

// A knob or fader: its channel (1 to 16) and controller number (0 to 127).
struct MidiController {
  int channel = 1;
  int number = 0;
  auto operator<=>(const MidiController&) const = default;
};

struct MidiBinding {
  MidiController controller;
  std::string key;  // the settings table's key of a slider or a radio group
  bool operator==(const MidiBinding&) const = default;
};

// What an event asks of the window.
namespace midi_action {
struct None {
  bool operator==(const None&) const = default;
};
// Put the setting at `value` / 127 of its range.
struct MoveSetting {
  std::string key;
  int value;
  bool operator==(const MoveSetting&) const = default;
};
struct RecallScene {
  int scene;  // 1 to 9
  bool operator==(const RecallScene&) const = default;
};
struct Run {
  bool operator==(const Run&) const = default;
};
struct Stop {
  bool operator==(const Stop&) const = default;
};
// Learning has bound the controller to the setting.
struct Bound {
  MidiBinding binding;
  bool operator==(const Bound&) const = default;
};
}  // namespace midi_action

using MidiAction = std::variant<midi_action::None, midi_action::MoveSetting,
                                midi_action::RecallScene, midi_action::Run, midi_action::Stop,
                                midi_action::Bound>;

// A controller moves one setting and a setting follows one controller: binding either anew
// drops its former partner, so a knob never fights another over a slider.
class MidiBindings {
 public:
  MidiAction handle(const swarm::ControlEvent& event);

  // Learning: the setting chosen last waits for the next controller that moves.
  void startLearning();
  void stopLearning();
  bool learning() const { return learning_; }
  void choose(const std::string& key);
  const std::optional<std::string>& chosen() const { return chosen_; }

  void bind(const MidiBinding& binding);
  void forgetAll() { bindings_.clear(); }
  // In the order of controllers; the bindings of a file accepted whole.
  const std::vector<MidiBinding>& bindings() const { return bindings_; }
  void replaceAll(std::vector<MidiBinding> bindings);
  std::optional<MidiController> controllerOf(const std::string& key) const;

 private:
  std::vector<MidiBinding> bindings_;
  bool learning_ = false;
  std::optional<std::string> chosen_;
};

// The scenes a program change recalls: programs 0 to 8 are scenes 1 to 9.
inline constexpr int SceneProgramCount = 9;

// `value` (0 to 127) as that fraction of min..max, rounded to the nearest whole number, halves
// upwards: 0 is the minimum and 127 the maximum.
int valueAtFraction(int min, int max, int value);
