/*
 * Joins a scene bank and the MIDI controls to one window. A scene is recalled either by a digit
 * key, through answerKey(), or by the MIDI controls, through the callback they are given; both
 * parts report through the same tell hook. They are made with the window as their parent, and only
 * plain pointers to them are kept here.
 */
#include "ui/live/live_controls.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <utility>

#include "desktop/user_files.h"
#include "ui/live/midi_controls.h"
#include "ui/live/scene_bank.h"
#include "ui/live/scene_keys.h"

namespace {

QString scenesFolder() { return QDir(desktop::dataFolder()).filePath(QStringLiteral("scenes")); }

// Digits typed into a box are the box's: they never store or recall a scene behind it.
bool textFieldHasFocus() {
  const QWidget* focused = QApplication::focusWidget();
  // A line edit counts even when it is read-only, unlike the two kinds of multi-line editor below.
  if (qobject_cast<const QLineEdit*>(focused)) return true;
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(focused)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QTextEdit*>(focused)) return !edit->isReadOnly();
  return false;
}

}  // namespace

LiveControls::LiveControls(ControlPanel& panel, QWidget* window, Window hooks,
                           double glideSeconds)
    : scenes_(new SceneBank({scenesFolder, hooks.apply, hooks.tell}, window)) {
  scenes_->glide().setSeconds(glideSeconds);
  // Made after the scene bank, because the recall callback copies the pointer to it.
  midiControls_ = new MidiControls(
      panel, window,
      {hooks.tell, [scenes = scenes_](int scene) { return scenes->recall(scene); },
       std::move(hooks.run), std::move(hooks.stop)});
}

void LiveControls::addItemsTo(QMenu& menu) {
  menu.addAction(midiControls_->learnAction());
  menu.addAction(midiControls_->forgetAction());
}

bool LiveControls::answerKey(const QKeyEvent& event) {
  const SceneKey key = sceneKeyFor(event.key(), event.modifiers(), event.isAutoRepeat());
  if (key.action == SceneKey::Action::None || textFieldHasFocus()) return false;
  if (key.action == SceneKey::Action::Recall)
    scenes_->recall(key.scene);
  else
    scenes_->store(key.scene);
  // The key counts as taken whatever came of the recall or the store.
  return true;
}
