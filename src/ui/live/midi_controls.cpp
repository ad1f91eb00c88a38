#include "ui/live/midi_controls.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>

#include "desktop/user_files.h"
#include "sound/alsa_seq_in.h"
#include "ui/live/midi_bindings_file.h"
#include "ui/panel/panel_settings.h"
#include "ui/panel/radio_group.h"
#include "settings/settings_model.h"

namespace {

QString captionOf(const std::string& key) {
  const settings::SettingRow* row = settings::findRow(key);
  return row ? QString::fromUtf8(row->caption.data(), static_cast<qsizetype>(row->caption.size()))
             : QString::fromStdString(key);
}

QString controllerText(const MidiController& c) {
  return QStringLiteral("MIDI channel %1, controller %2").arg(c.channel).arg(c.number);
}

}  // namespace

MidiControls::MidiControls(ControlPanel& panel, QWidget* window, Window hooks)
    : QObject(window), panel_(panel), hooks_(std::move(hooks)) {
  learn_ = new QAction(QStringLiteral("Learn MIDI Controls"), window);
  learn_->setObjectName("LearnMidiControls1");
  learn_->setCheckable(true);
  connect(learn_, &QAction::toggled, this, &MidiControls::learnToggled);
  forget_ = new QAction(QStringLiteral("Forget MIDI Controls"), window);
  forget_->setObjectName("ForgetMidiControls1");
  connect(forget_, &QAction::triggered, this, &MidiControls::forgetAll);
  endLearning_ = new QAction(window);
  endLearning_->setObjectName("EndLearningKey");
  endLearning_->setShortcut(Qt::Key_Escape);
  endLearning_->setEnabled(false);
  connect(endLearning_, &QAction::triggered, learn_, [this] { learn_->setChecked(false); });
  window->addAction(endLearning_);
  watchLearnableControls();
}

QString MidiControls::keptBindingsFile() {
  return QDir(desktop::settingsFolder()).filePath(QStringLiteral("midi-controls.conf"));
}

void MidiControls::listen() {
  auto* input = new swarm::AlsaSeqIn(this);
  input->onEvent = [this](const swarm::ControlEvent& event) { receive(event); };
  setInputOpen(input->isOpen());
  takeKeptBindings();
}

void MidiControls::takeKeptBindings() {
  auto read = readMidiBindingsFile(keptBindingsFile());
  if (const QString* problem = std::get_if<QString>(&read)) {
    bindings_.forgetAll();
    hooks_.tell(*problem);
  } else {
    bindings_.replaceAll(std::move(std::get<std::vector<MidiBinding>>(read)));
  }
  showBindingsInTooltips();
}

// A press on a slider or on a group's item chooses it while learning, and does nothing else:
// the control keeps its value until a controller moves it.
void MidiControls::watchLearnableControls() {
  for (const SliderSetting& s : sliderSettings) {
    QSlider* slider = panel_.*s.control;
    keyOfControl_[slider] = s.key;
    controlOfKey_[s.key] = slider;
    slider->installEventFilter(this);
  }
  for (const GroupSetting& s : groupSettings) {
    RadioGroup* group = panel_.*s.control;
    keyOfControl_[group] = s.key;
    controlOfKey_[s.key] = group;
    group->installEventFilter(this);
    for (int i = 0; i < group->count(); ++i) {
      keyOfControl_[group->button(i)] = s.key;
      group->button(i)->installEventFilter(this);
    }
  }
}

bool MidiControls::eventFilter(QObject* watched, QEvent* event) {
  if (!bindings_.learning()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const std::string& key = keyOfControl_.at(watched);
      bindings_.choose(key);
      hooks_.tell(QStringLiteral("Move a knob or fader for \"%1\"").arg(captionOf(key)));
      return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return true;
    default: return false;
  }
}

void MidiControls::learnToggled(bool on) {
  if (on && !inputOpen_) {
    hooks_.tell(QStringLiteral(
        "Learning MIDI controls needs the ALSA sequencer (/dev/snd/seq), which is not here."));
    learn_->setChecked(false);
    return;
  }
  endLearning_->setEnabled(on);
  if (on) {
    bindings_.startLearning();
    hooks_.tell(QStringLiteral("Click a slider or a group, then move a knob or fader; Escape ends"));
  } else if (bindings_.learning()) {
    bindings_.stopLearning();
    hooks_.tell(QStringLiteral("MIDI learning ended"));
  }
}

void MidiControls::forgetAll() {
  bindings_.forgetAll();
  keepBindings();
  showBindingsInTooltips();
  hooks_.tell(QStringLiteral("Every MIDI control forgotten"));
}

void MidiControls::receive(const swarm::ControlEvent& event) {
  const MidiAction action = bindings_.handle(event);
  if (const auto* move = std::get_if<midi_action::MoveSetting>(&action))
    moveSetting(move->key, move->value);
  else if (const auto* scene = std::get_if<midi_action::RecallScene>(&action))
    hooks_.recallScene(scene->scene);
  else if (std::holds_alternative<midi_action::Run>(action))
    hooks_.run();
  else if (std::holds_alternative<midi_action::Stop>(action))
    hooks_.stop();
  else if (const auto* learnt = std::get_if<midi_action::Bound>(&action))
    bound(learnt->binding);
}

void MidiControls::moveSetting(const std::string& key, int value) {
  const settings::SettingRow* row = settings::findRow(key);
  if (!row) return;
  const Range range = row->range;
  settings::model().set(*row, valueAtFraction(range.min, range.max, value));
}

void MidiControls::bound(const MidiBinding& binding) {
  keepBindings();
  showBindingsInTooltips();
  hooks_.tell(QStringLiteral("\"%1\" follows %2")
                  .arg(captionOf(binding.key), controllerText(binding.controller)));
}

void MidiControls::keepBindings() {
  if (const auto problem = writeMidiBindingsFile(keptBindingsFile(), bindings_.bindings()))
    hooks_.tell(*problem);
}

void MidiControls::showBindingsInTooltips() {
  for (const auto& [key, control] : controlOfKey_) {
    const auto controller = bindings_.controllerOf(key);
    control->setToolTip(controller ? controllerText(*controller) : QString());
  }
}
