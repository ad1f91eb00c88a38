/*
 * Turns each MIDI control event into one action for the caller to carry out, and keeps the table
 * of bindings it looks in. While learning, choose() names a setting and the next controller event
 * binds it instead of moving anything. Entries are added through bind() alone, which keeps the
 * table sorted by controller, with no controller and no key in it twice.
 */
#include "ui/live/midi_bindings.h"

#include <algorithm>
#include <utility>

#include "remote/fraction_of_range.h"

using Kind = swarm::ControlEvent::Kind;

MidiAction MidiBindings::handle(const swarm::ControlEvent& event) {
  switch (event.kind) {
    case Kind::Start: return midi_action::Run{};
    case Kind::Stop: return midi_action::Stop{};
    case Kind::ProgramChange:
      // Programs count from 0 and scenes from 1: program 8 recalls scene 9, and program 9 does
      // nothing.
      if (event.number < SceneProgramCount) return midi_action::RecallScene{event.number + 1};
      return midi_action::None{};
    case Kind::Controller: break;
  }
  const MidiController controller{event.channel, event.number};
  if (learning_ && chosen_) {
    // The exchange empties chosen_, so the knob's next events move the setting instead of binding
    // again; learning itself stays on.
    const MidiBinding binding{controller, *std::exchange(chosen_, std::nullopt)};
    bind(binding);
    return midi_action::Bound{binding};
  }
  const auto bound = std::find_if(bindings_.begin(), bindings_.end(),
                                  [&](const MidiBinding& b) { return b.controller == controller; });
  if (bound == bindings_.end()) return midi_action::None{};
  return midi_action::MoveSetting{bound->key, event.value};
}

void MidiBindings::startLearning() { learning_ = true; }

void MidiBindings::stopLearning() {
  learning_ = false;
  chosen_.reset();
}

void MidiBindings::choose(const std::string& key) {
  if (learning_) chosen_ = key;
}

void MidiBindings::bind(const MidiBinding& binding) {
  // Up to two bindings go: with controller 1 on "a" and 2 on "b", binding 1 to "b" removes both.
  std::erase_if(bindings_, [&](const MidiBinding& b) {
    return b.controller == binding.controller || b.key == binding.key;
  });
  const auto at = std::lower_bound(
      bindings_.begin(), bindings_.end(), binding,
      [](const MidiBinding& a, const MidiBinding& b) { return a.controller < b.controller; });
  bindings_.insert(at, binding);
}

void MidiBindings::replaceAll(std::vector<MidiBinding> bindings) {
  bindings_.clear();
  for (const MidiBinding& binding : bindings) bind(binding);
}

std::optional<MidiController> MidiBindings::controllerOf(const std::string& key) const {
  for (const MidiBinding& binding : bindings_)
    if (binding.key == key) return binding.controller;
  return std::nullopt;
}

int valueAtFraction(int min, int max, int value) {
  return remote::valueAtFraction(min, max, value / 127.0);
}
