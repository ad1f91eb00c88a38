#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <vector>

#include "ui/panel/panel_widgets.h"
#include "ui/panel/radio_group.h"

// Every control of the floating panel and the timers of the window, under the names the rest
// of the program uses. buildControlPanel creates them with their captions, items, ranges,
// positions and starting values; no handler runs while they are built.
struct ControlPanel {
  QGroupBox* GroupBoxControls = nullptr;
  QLabel* Label7 = nullptr;
  ClickableLabel* LabelClose = nullptr;

  // Run control.
  QPushButton* ButtonRun = nullptr;
  QPushButton* ButtonStep = nullptr;
  QPushButton* ButtonStop = nullptr;
  QPushButton* ButtonClear = nullptr;
  QPushButton* ButtonReset = nullptr;
  QPushButton* ButtonEqualizeSpeedRandomizeDirection = nullptr;

  RadioGroup* RadioGroupTimers = nullptr;
  RadioGroup* RadioGroupSpace = nullptr;
  RadioGroup* RadioGroupTrail = nullptr;
  RadioGroup* RadioGroupPenWidth = nullptr;
  QLabel* Label12 = nullptr;
  RadioGroup* RadioGroupObstacles = nullptr;

  // Colour group.
  QGroupBox* GroupBox1 = nullptr;
  RadioGroup* RadioGroupColor = nullptr;
  QLabel* Label9 = nullptr;
  QPushButton* ButtonSetAllToCMYG = nullptr;
  QPushButton* ButtonSelectColor = nullptr;
  ShapeWidget* ShapeColor = nullptr;
  QPushButton* ButtonSetAllToGray = nullptr;

  // The nine parameter sliders with their read-outs and labels.
  QSlider* TrackBarSimSpeed = nullptr;
  QSlider* TrackBarSize = nullptr;
  QSlider* TrackBarPopulation = nullptr;
  QSlider* TrackBarRadius = nullptr;
  QSlider* TrackBarIndependence = nullptr;
  QSlider* TrackBarVariance = nullptr;
  QSlider* TrackBarDepth = nullptr;
  QSlider* TrackBarCyan = nullptr;
  QSlider* TrackBarColorRange = nullptr;
  QLineEdit* EditDelay = nullptr;
  QLineEdit* EditSize = nullptr;
  QLineEdit* EditPop = nullptr;
  QLineEdit* EditRadius = nullptr;
  QLineEdit* EditStubbornness = nullptr;
  QLineEdit* EditVariance = nullptr;
  QLineEdit* EditDepth = nullptr;
  QLineEdit* EditCyan = nullptr;
  QLineEdit* EditColorRange = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label10 = nullptr;

  RadioGroup* RadioGroupAgentViz = nullptr;

  // Seek assignment.
  QGroupBox* GroupBox3 = nullptr;
  QPushButton* ButtonFollowRandomAgent = nullptr;
  QPushButton* ButtonFollowNext = nullptr;
  QPushButton* ButtonFollowThree = nullptr;
  QPushButton* ButtonFollow139Hierarchy = nullptr;
  RadioGroup* RadioGroupAgent0Follows = nullptr;

  RadioGroup* RadioGroupRules = nullptr;

  // Sound group.
  QGroupBox* GroupBox2 = nullptr;
  QLabel* Label1 = nullptr;
  RadioGroup* RadioGroupSound = nullptr;
  RadioGroup* RadioGroupKeyboard = nullptr;
  RadioGroup* RadioGroupVoices = nullptr;
  RadioGroup* RadioGroupInstrument1 = nullptr;
  RadioGroup* RadioGroupInstrument2 = nullptr;
  RadioGroup* RadioGroupBeatsPerSecond = nullptr;
  QPlainTextEdit* MemoProbe = nullptr;

  // Heading and speed commands, and the probe read-outs.
  QLabel* Label14 = nullptr;
  QSlider* TrackBarSetDirection = nullptr;
  ClickableEdit* EditSetDirection = nullptr;
  QLineEdit* EditDirX = nullptr;
  QLabel* Label15 = nullptr;
  QSlider* TrackBarSetVelocity = nullptr;
  ClickableEdit* EditSetVelocity = nullptr;
  QLineEdit* EditVelX = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label21 = nullptr;
  QLineEdit* EditWho = nullptr;
  QLabel* Label17 = nullptr;
  QLineEdit* EditDX = nullptr;
  QLabel* Label18 = nullptr;
  QLineEdit* EditDY = nullptr;
  QLabel* Label19 = nullptr;
  QLineEdit* EditDir = nullptr;
  QLabel* Label20 = nullptr;
  QLineEdit* EditVel = nullptr;

  // Obstacles: children of the window, beneath the panel.
  ShapeWidget* Shape1 = nullptr;
  ShapeWidget* Shape2 = nullptr;
  ShapeWidget* Shape3 = nullptr;

  // Drift timers and the sound timers.
  QTimer* TimerColor = nullptr;
  QTimer* TimerRules = nullptr;
  QTimer* TimerRadius = nullptr;
  QTimer* TimerIndependence = nullptr;
  QTimer* TimerVariance = nullptr;
  QTimer* TimerReset = nullptr;
  QTimer* TimerTrails = nullptr;
  QTimer* TimerCursor = nullptr;
  QTimer* TimerPopulation = nullptr;
  QTimer* TimerOneSecond = nullptr;
  QTimer* TimerRefresh = nullptr;
  QTimer* TimerSize = nullptr;
  QTimer* TimerBeatsPerSecond = nullptr;
  QTimer* TimerSound = nullptr;
};

// Creates every control of the panel on `window` (the obstacle shapes and timers too).
void buildControlPanel(ControlPanel& panel, QWidget* window);

// The beat and the drift timers, in the order they were made.
std::vector<QTimer*> panelTimers(const ControlPanel& panel);
