#pragma once

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/command_line.h"
#include "remote/remote_commands.h"
#include "sim/panel_view.h"
#include "sound/midi_out.h"
#include "ui/panel/panel_layout.h"
#include "ui/keep/user_file_access.h"

class CanvasWidget;
class ConfirmationOverlay;
class DriftMode;
class EventPump;
class IdlePointer;
class KeptFiles;
class MelodyRecording;
class MidiControls;
class SceneBank;
class PanelDrag;
class SoundPanel;
class VideoRecording;
class WindowMode;
class QColorDialog;
class RemoteControl;

namespace desktop {
class ScreenSaverInhibitor;
}

namespace swarm {
class MidiTap;
}

// The one window of the program: a frameless black surface covering its monitor (or, when
// asked for, an ordinary window), with the floating control panel on top. It owns and wires
// the objects that do the work (drift, sound, window mode, panel drag, kept files); handlers
// keep the names of the controls and events they answer and hand each event to its object.
class TForm1 : public QWidget,
               public ControlPanel,
               public swarm::PanelView,
               public remote::RemoteCommands {
  Q_OBJECT
 public:
  // Builds the window on `screen` (the primary screen when null) and the world, in the
  // order the first frame depends on. `midi` is output device 0. `start` holds the choices
  // made on the command line; its defaults are a plain start.
  explicit TForm1(std::unique_ptr<swarm::MidiOut> midi, QScreen* screen = nullptr,
                  const desktop::StartOptions& start = {});
  ~TForm1() override;

  // Asks `inhibitor` to keep the display awake exactly while the swarm runs (unattended.cpp).
  void keepDisplayAwakeWith(desktop::ScreenSaverInhibitor* inhibitor);
  // Never hides the pointer, for the window is drawn where the pointer belongs to another
  // program (unattended.cpp).
  void leavePointerAlone();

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
  void setSleepFunction(SleepFunction sleep) { sleep_ = std::move(sleep); }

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
  // The settings of a saved file on the panel, or why the file was refused (KeptFiles).
  std::optional<QString> loadSettingsFile(const QString& path);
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

  // Playing the swarm live (live_commands.cpp): nine scenes at a key, and MIDI controllers.
  SceneBank& scenes() { return *scenes_; }
  MidiControls& midiControls() { return *midiControls_; }
  // Opens the sequencer's port for controllers and takes the bindings kept from an earlier run.
  void listenToMidiControllers();
  // Plays the panel from other programs over OSC, listening on `host` at `port` (0: a port the
  // system chooses); the line that says why not when it cannot (remote_commands.cpp).
  std::optional<QString> listenOverOsc(const QString& host, int port);
  RemoteControl* remoteControl() const { return remote_; }

  // What remote controllers ask of the window, as its menu items do (remote_commands.cpp).
  void run() override;
  void step() override;
  void stop() override;
  void reset() override;
  void clear() override;
  void showPanel(bool shown) override;
  void drift(bool on) override;
  void cursor(double x, double y) override;
  bool recallScene(int scene) override;
  bool storeScene(int scene) override;

  swarm::MidiOut& midiOut();
  MelodyRecording& melodyRecording();
  VideoRecording& videoRecording();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;  // keyboard.cpp
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Runs a start that must wait for the event loop (drift chosen on the command line, a loaded
  // Timers item), unless the window has been closed by then.
  void startFromEventLoop(std::function<void()> start);
  void buildContextMenu();
  void addKeptFiles();
  void addLiveControls(const desktop::StartOptions& start);  // live_commands.cpp
  bool answerSceneKey(const QKeyEvent& event);               // live_commands.cpp
  void connectKeyboard();  // keyboard.cpp
  void connectPanelHandlers();  // parameter_controls.cpp: all but the sound and the drift
  void connectSoundHandlers();  // sound_controls.cpp
  void connectDriftHandlers();  // drift_timers.cpp
  void connectCanvasHandlers();  // canvas_pointer.cpp
  void placeObstacle(int x, int y);  // canvas_pointer.cpp
  void showProbe(int x, int y);      // canvas_pointer.cpp
  void soundClose();            // sound_controls.cpp
  void applyStartChoices(const desktop::StartOptions& start);  // unattended.cpp
  void watchSwarmRunning();                                     // unattended.cpp
  void swarmRunningChanged(bool running);                       // unattended.cpp

  PanelDrag* panelDrag_ = nullptr;
  EventPump* eventPump_ = nullptr;
  ConfirmationOverlay* confirmation_ = nullptr;
  SceneBank* scenes_ = nullptr;
  MidiControls* midiControls_ = nullptr;

  std::unique_ptr<swarm::MidiTap> midi_;  // device 0, which the melody recording hears too
  std::unique_ptr<KeptFiles> keptFiles_;
  std::unique_ptr<SoundPanel> sound_;
  std::unique_ptr<DriftMode> drift_;
  SleepFunction sleep_;
  bool closed_ = false;
  IdlePointer* idlePointer_ = nullptr;
  desktop::ScreenSaverInhibitor* keepAwake_ = nullptr;
  std::unique_ptr<WindowMode> windowMode_;
  bool driftOnceShown_ = false;  // chosen on the command line, switched on at the first show
  RemoteControl* remote_ = nullptr;  // while listening over OSC
};

extern TForm1* Form1;
