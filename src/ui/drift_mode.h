#pragma once

#include <QTimer>
#include <functional>
#include <vector>

#include "settings/setting_rows.h"

struct ControlPanel;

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
  void setAtRandom(const settings::SettingRow& row, int value);

  ControlPanel& panel_;
  std::function<void()> run_;
  std::vector<QTimer*> timers_;
  const settings::SettingRow& colourMode_;
  const settings::SettingRow& rule_;
  const settings::SettingRow& sightRadius_;
  const settings::SettingRow& independence_;
  const settings::SettingRow& variation_;
  const settings::SettingRow& trail_;
  const settings::SettingRow& population_;
  const settings::SettingRow& agentSize_;
};
