// Playing the swarm live: nine scenes stored and recalled at a key, and MIDI controllers that
// move the panel's controls, recall scenes and start and stop the swarm. Their items follow
// every other item of the context menu.

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "desktop/user_files.h"
#include "ui/confirmation_overlay.h"
#include "ui/keep/kept_files.h"
#include "ui/live/midi_controls.h"
#include "ui/live/scene_bank.h"
#include "ui/main_window.h"

namespace {

QString scenesFolder() { return QDir(desktop::dataFolder()).filePath(QStringLiteral("scenes")); }

// Digits typed into a box are the box's: they never store or recall a scene behind it.
bool textFieldHasFocus() {
  const QWidget* focused = QApplication::focusWidget();
  if (qobject_cast<const QLineEdit*>(focused)) return true;
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(focused)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QTextEdit*>(focused)) return !edit->isReadOnly();
  return false;
}

}  // namespace

void TForm1::addLiveControls(const desktop::StartOptions& start) {
  const auto tell = [this](const QString& line) { confirmation_->showLine(line); };
  const auto apply = [this](const PanelSettings& scene) { keptFiles_->giveSettingsToPanel(scene); };
  scenes_ = new SceneBank(*this, {scenesFolder, apply, tell}, this);
  scenes_->glide().setSeconds(start.sceneGlideSeconds);

  midiControls_ = new MidiControls(*this, this,
                                   {tell, [this](int scene) { return scenes_->recall(scene); },
                                    [this] { ButtonRunClick(); }, [this] { ButtonStopClick(); }});
  LearnMidiControls1 = midiControls_->learnAction();
  ForgetMidiControls1 = midiControls_->forgetAction();
  PopupMenu1->addAction(LearnMidiControls1);
  PopupMenu1->addAction(ForgetMidiControls1);
}

void TForm1::listenToMidiControllers() { midiControls_->listen(); }

// Ctrl+1 to Ctrl+9 store the panel in that scene, 1 to 9 recall it; the keypad's digits too.
bool TForm1::answerSceneKey(const QKeyEvent& event) {
  const int n = event.key() - Qt::Key_0;
  if (n < 1 || n > SceneBank::Count || event.isAutoRepeat() || textFieldHasFocus()) return false;
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::NoModifier)
    scenes_->recall(n);
  else if (modifiers == Qt::ControlModifier)
    scenes_->store(n);
  else
    return false;
  return true;
}
