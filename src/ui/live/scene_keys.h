#pragma once

#include <Qt>

// What a key pressed over the window does with the scenes.
struct SceneKey {
  enum class Action { None, Recall, Store };
  Action action = Action::None;
  int scene = 0;  // 1 to 9 when there is an action

  friend bool operator==(const SceneKey&, const SceneKey&) = default;
};

// Ctrl+1 to Ctrl+9 store the panel in that scene, 1 to 9 recall it; the keypad's digits too.
// A held key's repeats do nothing, lest a scene be stored or recalled over and over.
SceneKey sceneKeyFor(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
