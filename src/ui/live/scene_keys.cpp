#include "ui/live/scene_keys.h"

#include "ui/live/scene_bank.h"

SceneKey sceneKeyFor(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  const int n = key - Qt::Key_0;
  if (n < 1 || n > SceneBank::Count || autoRepeat) return {};
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  if (held == Qt::NoModifier) return {SceneKey::Action::Recall, n};
  if (held == Qt::ControlModifier) return {SceneKey::Action::Store, n};
  return {};
}
