#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <chrono>
#include <ctime>
#include <thread>
#include <utility>

#include "desktop/command_line.h"
#include "render/canvas.h"
#include "render/draw.h"
#include "settings/model_panel_view.h"
#include "settings/settings_model.h"
#include "settings/world_start.h"
#include "sim/run_state.h"
#include "sim/step.h"
#include "sim/world.h"
#include "sound/midi_tap.h"
#include "ui/canvas_widget.h"
#include "ui/confirmation_overlay.h"
#include "ui/drift_mode.h"
#include "ui/event_pump.h"
#include "ui/keep/kept_files.h"
#include "ui/keep/melody_recording.h"
#include "ui/keep/video_recording.h"
#include "ui/keyboard_focus.h"
#include "ui/keyboard_shortcuts.h"
#include "ui/live/live_controls.h"
#include "ui/live/midi_controls.h"
#include "ui/measures/measures_item.h"
#include "ui/panel/accessible_names.h"
#include "ui/panel/panel_drag.h"
#include "ui/panel/settings_view.h"
#include "ui/panel/typed_values.h"
#include "ui/remote/window_remote_commands.h"
#include "ui/sound_panel.h"
#include "ui/unattended_running.h"
#include "ui/window_commands.h"
#include "ui/window_mode.h"

using swarm::world;

TForm1* Form1 = nullptr;

namespace {
void realSleep(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// What the context menu's items do, for the keys and remote controllers that stand for them.
WindowCommands menuCommandsOf(TForm1& form) {
  return {[&form] { form.Exit1Click(); },
          [&form] { form.Run1Click(); },
          [&form] { form.Step1Click(); },
          [&form] { form.Reset1Click(); },
          [&form] { form.ClearScreen1Click(); },
          [&form](bool shown) { shown ? form.Visible1Click() : form.Hidden1Click(); }};
}
}  // namespace

TForm1::TForm1(std::unique_ptr<swarm::MidiOut> midi, QScreen* screen)
    : TForm1(std::move(midi), screen, desktop::StartOptions{}) {}

TForm1::TForm1(std::unique_ptr<swarm::MidiOut> midi, QScreen* screen,
               const desktop::StartOptions& start)
    : QWidget(nullptr, start.windowSize ? Qt::Window : Qt::Window | Qt::FramelessWindowHint),
      midi_(std::make_unique<swarm::MidiTap>(std::move(midi))),
      sleep_(realSleep) {
  Form1 = this;
  setObjectName("Form1");
  eventPump_ = new EventPump(this);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  PaintBox1 = new CanvasWidget(this);
  PaintBox1->setObjectName("PaintBox1");
  eventPump_->addQuietTimer(PaintBox1->frameTimer());
  buildControlPanel(*this, this);
  settings::model().reset();
  settingsView_ = std::make_unique<SettingsView>(*this, settings::model());
  modelView_ = std::make_unique<settings::ModelPanelView>(settings::model());
  PaintBox1->lower();
  GroupBoxControls->raise();
  windowMode_ = std::make_unique<WindowMode>(
      *this, *PaintBox1, std::vector<QWidget*>{GroupBoxControls, Shape1, Shape2, Shape3});
  buildContextMenu();
  panelDrag_ = new PanelDrag(
      *GroupBoxControls,
      {[this](int x, int y) { GroupBoxControlsMouseDown(x, y); },
       [this](int x, int y) { GroupBoxControlsMouseMove(x, y); },
       [this] { GroupBoxControlsMouseUp(); },
       [this](QPoint at) { PopupMenu1->popup(at); }});
  addLiveControls(start.sceneGlideSeconds);
  measures_ = std::make_unique<MeasuresItem>(*this, *this, *PopupMenu1);  // the last item
  ShowMeasures1 = measures_->action();
  connectKeyboard();
  nameForScreenReaders(*this);
  acceptTypedValues(*this);
  swarm::host.canvas = &PaintBox1->canvas();
  swarm::host.panel = this;
  connectPanelHandlers();
  connectSoundHandlers();
  connectDriftHandlers();
  followSettings();
  connectCanvasHandlers();
  connectRemote();
  unattended_ = std::make_unique<UnattendedRunning>(PaintBox1);

  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!start.render.file.isEmpty())
    windowMode_->takeFilmSize(QSize(start.render.width, start.render.height));
  else if (start.windowSize)
    windowMode_->openWindow(screen, *start.windowSize);
  else
    windowMode_->coverScreen(screen);
  sound_->startUp();
  settings::startWorld(world.worldWidth, world.worldHeight,
                       start.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr))));
  // The sound goes off through the Sound group's own handler, as the user's "N" would.
  if (start.noSound) RadioGroupSound->setItemIndex(0);
  driftOnceShown_ = start.drift;
}

TForm1::~TForm1() {
  settings::model().stopListening(featureListener_);
  if (swarm::host.panel == this) swarm::host = {};
  if (Form1 == this) Form1 = nullptr;
}

swarm::MidiOut& TForm1::midiOut() { return *midi_; }

void TForm1::setSleepFunction(SleepFunction sleep) { sleep_ = std::move(sleep); }

void TForm1::buildContextMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PopupMenu1->addAction(QString());  // the blank first entry does nothing
  const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                           void (TForm1::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  Exit1 = item(PopupMenu1, "Exit1", "Run", &TForm1::Exit1Click);
  Run1 = item(PopupMenu1, "Run1", "Step", &TForm1::Run1Click);
  Step1 = item(PopupMenu1, "Step1", "Stop", &TForm1::Step1Click);
  Reset1 = item(PopupMenu1, "Reset1", "Reset", &TForm1::Reset1Click);
  ClearScreen1 = item(PopupMenu1, "ClearScreen1", "Clear Screen", &TForm1::ClearScreen1Click);
  Exit2 = item(PopupMenu1, "Exit2", "Exit", &TForm1::Exit2Click);
  Controls1 = PopupMenu1->addMenu("Controls");
  Controls1->setObjectName("Controls1");
  Hidden1 = item(Controls1, "Hidden1", "Hidden", &TForm1::Hidden1Click);
  Visible1 = item(Controls1, "Visible1", "Visible", &TForm1::Visible1Click);
  Controls1->setDefaultAction(Visible1);
  addKeptFiles();
  FullScreen1 = windowMode_->addItemTo(*PopupMenu1);
  connect(FullScreen1, &QAction::triggered, this, &TForm1::FullScreen1Click);
}

// Saving a picture and the settings, loading settings and the two recordings follow the first
// items. The passing line that confirms a kept file serves the scenes and MIDI controls as well.
void TForm1::addKeptFiles() {
  fileAccess = desktopFileAccess();
  confirmation_ = new ConfirmationOverlay(this);
  const auto tell = [this](const QString& line) { confirmation_->showLine(line); };
  const auto later = [this](std::function<void()> start) { startFromEventLoop(std::move(start)); };
  keptFiles_ = std::make_unique<KeptFiles>(
      KeptFiles::Window{*this, *this, *PaintBox1, *midi_, fileAccess, tell, later}, *PopupMenu1);
  SavePicture1 = keptFiles_->savePictureItem();
  SaveSettings1 = keptFiles_->saveSettingsItem();
  LoadSettings1 = keptFiles_->loadSettingsItem();
  RecordMelody1 = keptFiles_->melody().action();
  RecordVideo1 = keptFiles_->video().action();
  connect(SavePicture1, &QAction::triggered, this, &TForm1::SavePicture1Click);
  connect(SaveSettings1, &QAction::triggered, this, &TForm1::SaveSettings1Click);
  connect(LoadSettings1, &QAction::triggered, this, &TForm1::LoadSettings1Click);
}

// Scenes and MIDI controllers tell their outcome in the passing line of the kept files, and
// their items follow every other item of the context menu.
void TForm1::addLiveControls(double sceneGlideSeconds) {
  live_ = std::make_unique<LiveControls>(
      *this, this,
      LiveControls::Window{
          [this](const QString& line) { confirmation_->showLine(line); },
          [this](const PanelSettings& scene) { keptFiles_->giveSettingsToPanel(scene); },
          [this] { ButtonRunClick(); }, [this] { ButtonStopClick(); }},
      sceneGlideSeconds);
  LearnMidiControls1 = live_->midiControls().learnAction();
  ForgetMidiControls1 = live_->midiControls().forgetAction();
  live_->addItemsTo(*PopupMenu1);
}

void TForm1::connectKeyboard() {
  keyboard_ = std::make_unique<KeyboardShortcuts>(
      KeyboardShortcuts::Window{*this, *PaintBox1, *this, menuCommandsOf(*this),
                                [this](const QKeyEvent& event) { return live_->answerKey(event); }},
      KeyboardShortcuts::MenuItems{Exit1, Step1, Exit2, Hidden1, Visible1, FullScreen1});
}

void TForm1::connectRemote() {
  remote_ = new WindowRemoteCommands(
      {*this, menuCommandsOf(*this), live_->scenes(), sound_->voices(),
       [this](std::function<void()> start) { startFromEventLoop(std::move(start)); }},
      this);
}

// --- The simulation's view of the window ---

int TForm1::trailMode() const { return modelView_->trailMode(); }
int TForm1::colorMode() const { return modelView_->colorMode(); }
int TForm1::spaceMode() const { return modelView_->spaceMode(); }
int TForm1::depthPosition() const { return modelView_->depthPosition(); }
swarm::ObstacleRect TForm1::obstacle(int index) const { return modelView_->obstacle(index); }

// The shapes stay above the drawing and beneath the panel; restacking only when something
// has changed the order keeps this free of repaints.
void TForm1::bringObstaclesToFront() {
  const QObjectList& order = children();
  const qsizetype canvasAt = order.indexOf(PaintBox1);
  for (ShapeWidget* shape : {Shape1, Shape2, Shape3}) {
    if (order.indexOf(shape) < canvasAt) shape->stackUnder(GroupBoxControls);
  }
}

void TForm1::setSimDelaySliderToMaximum() { modelView_->setSimDelaySliderToMaximum(); }

// The view shows a change first; then the sound and drift, which follow some of the settings,
// do their part, as the groups' own handlers once did.
void TForm1::followSettings() {
  featureListener_ = settings::model().listen([this](std::size_t row, int) {
    const settings::SettingRow& changed = settings::settingRows()[row];
    if (changed.isTimers()) drift_->toggle();
    else sound_->settingChanged(changed.key());
  });
}

bool TForm1::processMessages() { return eventPump_->pump(); }

// Once the window is closed nothing is left to see: a sequence still under way runs out
// without its pauses, so the program ends at once instead of seconds later.
void TForm1::sleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0 || closed_) return;
  PaintBox1->showDrawingNow();
  sleep_(milliseconds);
}

// --- Keeping ---

void TForm1::SavePicture1Click() { keptFiles_->savePicture(); }
void TForm1::SaveSettings1Click() { keptFiles_->saveSettings(); }
void TForm1::LoadSettings1Click() { keptFiles_->loadSettings(); }

// --- Window events ---

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  askForKeyboardFocus(*this);
  FormShow();
  // Drift mode chosen on the command line comes as the user's choice would: from the event
  // loop, once the window is up.
  if (std::exchange(driftOnceShown_, false))
    startFromEventLoop([this] { RadioGroupTimers->setItemIndex(1); });
}

// Exit may come between the queuing and the start; the program is then ending, and nothing may
// set the swarm running again behind the closed window.
void TForm1::startFromEventLoop(std::function<void()> start) {
  QMetaObject::invokeMethod(
      this, [this, start = std::move(start)] { if (!closed_) start(); }, Qt::QueuedConnection);
}

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate) FormActivate();
  if (event->type() == QEvent::ScreenChangeInternal) windowMode_->fitToWindow();
  if (event->type() == QEvent::WindowStateChange) {
    windowMode_->showStateChanged();
    askForKeyboardFocus(*this);
  }
  return handled;
}

// However the window is closed, every run loop ends: the innermost at its next check,
// the outer ones when control comes back to them.
void TForm1::closeEvent(QCloseEvent* event) {
  world.stopped = true;
  closed_ = true;
  FormClose();
  event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  windowMode_->fitToWindow();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (!keyboard_->answer(*event)) QWidget::keyPressEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

void TForm1::FormShow() { swarm::redrawAllAgents(); }
void TForm1::FormActivate() { swarm::redrawAllAgents(); }
void TForm1::FormClose() { soundClose(); }

void TForm1::LabelCloseClick() {
  world.stopped = true;
  close();
}

// --- Panel drag ---

void TForm1::GroupBoxControlsMouseDown(int x, int y) { panelDrag_->grab(x, y); }
void TForm1::GroupBoxControlsMouseMove(int x, int y) { panelDrag_->dragTo(x, y); }
void TForm1::GroupBoxControlsMouseUp() { panelDrag_->release(); }

// --- Context menu ---

void TForm1::Exit1Click() { swarm::runLoop(); }

void TForm1::Run1Click() { swarm::stepCommand(); }

void TForm1::Step1Click() { world.stopped = true; }

void TForm1::Reset1Click() {
  swarm::randomizeAll();
  swarm::clearScreen();
}

void TForm1::ClearScreen1Click() { swarm::clearScreen(); }

void TForm1::Exit2Click() {
  world.stopped = true;
  close();
}

void TForm1::Hidden1Click() { GroupBoxControls->hide(); }
void TForm1::Visible1Click() { GroupBoxControls->show(); }
void TForm1::FullScreen1Click() { windowMode_->toggleFullScreen(); }
