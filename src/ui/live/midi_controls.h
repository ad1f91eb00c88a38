#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "sound/control_event.h"
#include "ui/live/midi_bindings.h"
#include "ui/panel/panel_layout.h"

class QAction;
class QWidget;

// MIDI controllers playing the panel: the context menu's "Learn MIDI Controls" and "Forget
// MIDI Controls", the clicks that choose a control while learning, the tooltips that show a
// control's controller, the bindings kept in the user's configuration, and what each event
// from the sequencer does through the settings table, exactly as the user's own click.
class MidiControls : public QObject {
 public:
  struct Window {
    std::function<void(const QString& line)> tell;  // the passing line
    std::function<bool(int scene)> recallScene;
    std::function<void()> run;   // as the "Run" button
    std::function<void()> stop;  // as the "Stop" button
  };

  MidiControls(ControlPanel& panel, QWidget* window, Window hooks);

  QAction* learnAction() const { return learn_; }
  QAction* forgetAction() const { return forget_; }

  // Opens the sequencer's input port and takes the bindings kept from an earlier run.
  void listen();
  // Takes the kept bindings; a file that is refused binds nothing and is told.
  void takeKeptBindings();
  // Whether a controller can reach the program: learning needs it.
  void setInputOpen(bool open) { inputOpen_ = open; }

  // One event from a controller, on the window's thread.
  void receive(const swarm::ControlEvent& event);

  const MidiBindings& bindings() const { return bindings_; }
  // ~/.config/vantrell/midi-controls.conf, under the desktop's configuration folder.
  static QString keptBindingsFile();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchLearnableControls();
  void learnToggled(bool on);
  void forgetAll();
  void moveSetting(const std::string& key, int value);
  void bound(const MidiBinding& binding);
  void keepBindings();
  void showBindingsInTooltips();

  ControlPanel& panel_;
  Window hooks_;
  QAction* learn_;
  QAction* forget_;
  QAction* endLearning_;  // Escape, while learning
  MidiBindings bindings_;
  bool inputOpen_ = false;
  std::map<QObject*, std::string> keyOfControl_;  // every slider, group and group item
  std::map<std::string, QWidget*> controlOfKey_;  // the slider or group that shows a tooltip
};
