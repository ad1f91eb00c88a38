#pragma once

#include <QString>
#include <functional>

class MidiControls;
class QKeyEvent;
class QMenu;
class QWidget;
class SceneBank;
struct ControlPanel;
struct PanelSettings;

// Playing the swarm live: nine scenes stored and recalled at a key, and MIDI controllers that
// move the panel's controls, recall scenes and start and stop the swarm.
class LiveControls {
 public:
  // What it needs of the window it plays.
  struct Window {
    std::function<void(const QString& line)> tell;     // the passing line
    std::function<void(const PanelSettings&)> apply;   // as a loaded settings file is applied
    std::function<void()> run;                         // as the "Run" button
    std::function<void()> stop;                        // as the "Stop" button
  };

  // The scenes and controllers belong to `window`; a recalled scene's sliders glide there in
  // `glideSeconds` (none at 0).
  LiveControls(ControlPanel& panel, QWidget* window, Window hooks, double glideSeconds);

  SceneBank& scenes() { return *scenes_; }
  MidiControls& midiControls() { return *midiControls_; }

  // Adds "Learn MIDI Controls" and "Forget MIDI Controls" to the end of `menu`.
  void addItemsTo(QMenu& menu);
  // Stores or recalls the scene of a digit key; false when the key is not for the scenes.
  bool answerKey(const QKeyEvent& event);

 private:
  SceneBank* scenes_;
  MidiControls* midiControls_;
};
