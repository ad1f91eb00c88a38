#pragma once

#include <QTimer>
#include <functional>
#include <vector>

struct ControlPanel;
struct Setting;

// Drift mode: slow timers that keep changing the parameters at random so that the swarm can
// run unattended. Most changes set a control of the panel through its row of the settings
// table, so the control's own handler carries the change into the world, and a draw equal to
// the current value changes nothing.
class DriftMode {
 public:
  // `run` enters the run loop, as every switch of the mode does.
  DriftMode(ControlPanel& panel, std::function<void()> run);

  // The timers drift mode switches, in the order they are switched.
  const std::vector<QTimer*>& timers() const { return timers_; }

  // Every change of the Timers selection toggles the mode, whichever item was chosen: the
  // panel hides while it is on, and the run loop is entered either way.
  void toggle();

  // What each drift timer does when it fires.
  void changeColourMode();
  void changeRule();
  void changeSightRadius();
  void changeIndependence();
  void changeVariation();
  void replaceAgents();
  void changeTrail();
  void moveCursorTarget();
  void changePopulation();
  void clearScreen();
  void changeAgentSize();

 private:
  void setAtRandom(const Setting& row, int value);

  ControlPanel& panel_;
  std::function<void()> run_;
  std::vector<QTimer*> timers_;
  const Setting& colourMode_;
  const Setting& rule_;
  const Setting& sightRadius_;
  const Setting& independence_;
  const Setting& variation_;
  const Setting& trail_;
  const Setting& population_;
  const Setting& agentSize_;
};
