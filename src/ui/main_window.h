#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "sim/panel_view.h"
#include "ui/keep/user_file_access.h"
#include "ui/panel/panel_layout.h"

class CanvasWidget;
class ConfirmationOverlay;
class DriftMode;
class EventPump;
class KeptFiles;
class KeyboardShortcuts;
class LiveControls;
class MeasuresItem;
class PanelDrag;
class QAction;
class QMenu;
class SettingsView;
class SoundPanel;
class UnattendedRunning;
class WindowMode;
class WindowRemoteCommands;

namespace settings {
class ModelPanelView;
}

namespace desktop {
struct StartOptions;
}

namespace swarm {
class MidiOut;
class MidiTap;
}  // namespace swarm

// The one window of the program: a frameless black surface covering its monitor (or, when
// asked for, an ordinary window), with the floating control panel on top. It owns and wires
// the objects that do the work (drift, sound, window mode, panel drag, kept files, keys, live
// and remote playing, unattended running); handlers keep the names of the controls and events
// they answer and hand each event to its object.
class TForm1 : public QWidget, public ControlPanel, public swarm::PanelView {
  Q_OBJECT
 public:
  // Builds the window on `screen` (the primary screen when null) and the world, in the
  // order the first frame depends on. `midi` is output device 0. `start` holds the choices
  // made on the command line; without it, a plain start.
  explicit TForm1(std::unique_ptr<swarm::MidiOut> midi, QScreen* screen = nullptr);
  TForm1(std::unique_ptr<swarm::MidiOut> midi, QScreen* screen,
         const desktop::StartOptions& start);
  ~TForm1() override;

  CanvasWidget* PaintBox1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Exit1 = nullptr;  // "Run"
  QAction* Run1 = nullptr;   // "Step"
  QAction* Step1 = nullptr;  // "Stop"
  QAction* Reset1 = nullptr;
  QAction* ClearScreen1 = nullptr;
  QAction* Exit2 = nullptr;  // "Exit"
  QMenu* Controls1 = nullptr;
  QAction* Hidden1 = nullptr;
  QAction* Visible1 = nullptr;
  QAction* SavePicture1 = nullptr;
  QAction* SaveSettings1 = nullptr;
  QAction* LoadSettings1 = nullptr;
  QAction* RecordMelody1 = nullptr;  // checkable
  QAction* RecordVideo1 = nullptr;   // checkable
  QAction* FullScreen1 = nullptr;    // checkable; F11
  QAction* LearnMidiControls1 = nullptr;  // checkable
  QAction* ForgetMidiControls1 = nullptr;
  QAction* ShowMeasures1 = nullptr;       // checkable; Ctrl+M
  ColorPicker* ColorDialog1 = nullptr;  // created at its first use

  // The simulation's view of the window.
  int trailMode() const override;
  int colorMode() const override;
  int spaceMode() const override;
  int depthPosition() const override;
  swarm::ObstacleRect obstacle(int index) const override;
  void bringObstaclesToFront() override;
  void setSimDelaySliderToMaximum() override;
  bool processMessages() override;
  // What has been drawn reaches the screen first: nothing is shown while the thread sleeps.
  void sleepMilliseconds(int milliseconds) override;

  // Every sleep of the window (the step delay, the pauses of the sequences) goes through
  // this; the real sleep unless replaced, as tests do to keep time out of their results.
  using SleepFunction = std::function<void(int milliseconds)>;
  void setSleepFunction(SleepFunction sleep);

  // Window (main_window.cpp).
  void FormShow();
  void FormActivate();
  void FormClose();
  void LabelCloseClick();
  void GroupBoxControlsMouseDown(int x, int y);
  void GroupBoxControlsMouseMove(int x, int y);
  void GroupBoxControlsMouseUp();

  // Context menu (main_window.cpp).
  void Exit1Click();
  void Run1Click();
  void Step1Click();
  void Reset1Click();
  void ClearScreen1Click();
  void Exit2Click();
  void Hidden1Click();
  void Visible1Click();
  void FullScreen1Click();

  // Keeping a picture and the settings (main_window.cpp).
  void SavePicture1Click();
  void SaveSettings1Click();
  void LoadSettings1Click();
  // Where kept files go, and how the user is asked and told; tests put their own in place.
  UserFileAccess fileAccess;

  // Run control (run_controls.cpp).
  void ButtonRunClick();
  void ButtonStepClick();
  void ButtonStopClick();
  void ButtonResetClick();

  // Drawing and colour controls (drawing_controls.cpp).
  void ButtonClearClick();
  void RadioGroupTrailClick();
  void RadioGroupPenWidthClick();
  void RadioGroupAgentVizClick();
  void RadioGroupColorClick();
  void ButtonSelectColorClick();
  void ButtonSetAllToCMYGClick();
  void ButtonSetAllToGrayClick();
  void TrackBarCyanChange();
  void TrackBarColorRangeChange();

  // Parameters and the rule preset (parameter_controls.cpp).
  void TrackBarSimSpeedChange();
  void TrackBarSizeChange();
  void TrackBarPopulationChange();
  void TrackBarRadiusChange();
  void TrackBarIndependenceChange();
  void TrackBarVarianceChange();
  void TrackBarDepthChange();
  void RadioGroupRulesClick();
  void RadioGroupObstaclesClick();

  // Canvas gestures (canvas_pointer.cpp). `shift` is the press's shift value (shiftState).
  void PaintBox1MouseDown(std::uint16_t shift, int x, int y);
  void PaintBox1MouseMove(int x, int y);

  // Commands on all agents (assignment.cpp).
  void ButtonEqualizeSpeedRandomizeDirectionClick();
  void TrackBarSetDirectionChange();
  void TrackBarSetVelocityChange();
  void EditSetDirectionClick();
  void EditSetVelocityClick();
  void ButtonFollowRandomAgentClick();
  void ButtonFollowNextClick();
  void ButtonFollowThreeClick();
  void ButtonFollow139HierarchyClick();
  void RadioGroupAgent0FollowsClick();

  // Sound (sound_controls.cpp).
  void TimerSoundTimer();
  void TimerBeatsPerSecondTimer();
  void RadioGroupSoundClick();
  void RadioGroupKeyboardClick();
  void RadioGroupVoicesClick();
  void RadioGroupInstrument1Click();
  void RadioGroupInstrument2Click();
  void RadioGroupBeatsPerSecondClick();

  // Drift mode (drift_timers.cpp).
  void RadioGroupTimersClick();
  void TimerColorTimer();
  void TimerRulesTimer();
  void TimerRadiusTimer();
  void TimerIndependenceTimer();
  void TimerVarianceTimer();
  void TimerResetTimer();
  void TimerTrailsTimer();
  void TimerCursorTimer();
  void TimerPopulationTimer();
  void TimerRefreshTimer();
  void TimerSizeTimer();

  // The objects the window owns, for those who start it and follow it.
  KeptFiles& keptFiles() { return *keptFiles_; }  // the picture, settings and recordings
  LiveControls& live() { return *live_; }         // scenes and MIDI controllers
  MeasuresItem& measures() { return *measures_; }  // the swarm's measures in a window of their own
  WindowRemoteCommands& remote() { return *remote_; }  // OSC
  UnattendedRunning& unattended() { return *unattended_; }
  swarm::MidiOut& midiOut();  // output device 0, as the sound plays it and the recordings hear it

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Runs a start that must wait for the event loop (drift chosen on the command line, a loaded
  // Timers item), unless the window has been closed by then.
  void startFromEventLoop(std::function<void()> start);
  void buildContextMenu();
  void addKeptFiles();
  void addLiveControls(double sceneGlideSeconds);
  void connectKeyboard();
  void connectRemote();
  void connectPanelHandlers();  // parameter_controls.cpp: all but the sound and the drift
  void connectSoundHandlers();  // sound_controls.cpp
  void connectDriftHandlers();  // drift_timers.cpp
  void connectCanvasHandlers();  // canvas_pointer.cpp
  void soundClose();            // sound_controls.cpp
  void followSettings();        // the sound and drift hear of their settings' changes

  PanelDrag* panelDrag_ = nullptr;
  EventPump* eventPump_ = nullptr;
  ConfirmationOverlay* confirmation_ = nullptr;

  std::unique_ptr<swarm::MidiTap> midi_;  // device 0, which the melody recording hears too
  std::unique_ptr<KeptFiles> keptFiles_;
  std::unique_ptr<SettingsView> settingsView_;  // the panel as a view of the settings model
  std::unique_ptr<settings::ModelPanelView> modelView_;  // what the simulation reads of it
  int featureListener_ = -1;  // the sound and drift, told of the settings they follow
  std::unique_ptr<SoundPanel> sound_;
  std::unique_ptr<DriftMode> drift_;
  SleepFunction sleep_;
  bool closed_ = false;
  std::unique_ptr<WindowMode> windowMode_;
  bool driftOnceShown_ = false;  // chosen on the command line, switched on at the first show
  std::unique_ptr<LiveControls> live_;
  std::unique_ptr<MeasuresItem> measures_;
  std::unique_ptr<KeyboardShortcuts> keyboard_;
  std::unique_ptr<UnattendedRunning> unattended_;
  WindowRemoteCommands* remote_ = nullptr;  // belongs to the window, as its listening does
};

extern TForm1* Form1;
