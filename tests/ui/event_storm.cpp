/*
 * Drives the real main window with a seeded random stream of user actions and checks the world
 * after each one. A planning method draws its choices and puts one or more named actions in a
 * queue. next() takes them out one at a time, each from its own posted event, so that an action
 * that enters a nested loop does not halt the storm. The first broken rule is kept with the latest
 * action names; after that the queue drains and the window is told to exit. start() posts the
 * first link, so an event loop has to run for anything to happen.
 */
#include "ui/event_storm.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <iterator>
#include <sstream>

#include "sim/random.h"
#include "sim/world.h"
#include "support/held_timers.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"

using swarm::world;

namespace ui_testing {
namespace {

// How many action names a failure report holds. A burst can add 50 clicks, enough to push out
// whatever came before it.
constexpr std::size_t RecentActions = 40;

// Matches subclasses too, and covers hidden and disabled widgets; pickVisible() filters those.
// Callers downcast the result with static_cast, so className must name the type they cast to, or a
// base of it that fits every match.
std::vector<QWidget*> panelWidgetsOf(const char* className) {
  std::vector<QWidget*> found;
  for (QWidget* w : Form1->findChildren<QWidget*>())
    if (w->inherits(className)) found.push_back(w);
  return found;
}

std::string pointText(QPoint p) {
  std::ostringstream text;
  text << "(" << p.x() << ", " << p.y() << ")";
  return text.str();
}

std::string modifiersText(Qt::KeyboardModifiers m) {
  std::string text;
  if (m & Qt::ShiftModifier) text += "Shift+";
  if (m & Qt::ControlModifier) text += "Ctrl+";
  if (m & Qt::AltModifier) text += "Alt+";
  return text;
}

std::string buttonText(Qt::MouseButton b) {
  return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "middle";
}

// False for a NaN as well as for an infinity, in any of the six components.
bool finite(const swarm::Agent& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) && std::isfinite(a.dx) &&
         std::isfinite(a.dy) && std::isfinite(a.dz);
}

// Tests against the array's capacity, not the population: an index that points at an agent no
// longer live still passes.
bool inArray(int index) { return index >= 0 && index < swarm::agentCapacity(); }

// What each slider's read-out shows for a position, once the slider has moved.
struct ReadOut {
  QSlider* ControlPanel::*slider;
  QLineEdit* ControlPanel::*edit;
  int (*shown)(int position);
};

// Two of the read-outs run against their slider: position 25 of TrackBarSimSpeed must show 35, and
// position 55 of TrackBarCyan must show 200. The rest show the position itself.
const ReadOut readOuts[] = {
    {&ControlPanel::TrackBarSimSpeed, &ControlPanel::EditDelay, [](int p) { return 60 - p; }},
    {&ControlPanel::TrackBarSize, &ControlPanel::EditSize, [](int p) { return p; }},
    {&ControlPanel::TrackBarPopulation, &ControlPanel::EditPop, [](int p) { return p; }},
    {&ControlPanel::TrackBarRadius, &ControlPanel::EditRadius, [](int p) { return p; }},
    {&ControlPanel::TrackBarIndependence, &ControlPanel::EditStubbornness, [](int p) { return p; }},
    {&ControlPanel::TrackBarVariance, &ControlPanel::EditVariance, [](int p) { return p; }},
    {&ControlPanel::TrackBarDepth, &ControlPanel::EditDepth, [](int p) { return p; }},
    {&ControlPanel::TrackBarCyan, &ControlPanel::EditCyan, [](int p) { return 255 - p; }},
    {&ControlPanel::TrackBarColorRange, &ControlPanel::EditColorRange, [](int p) { return p; }},
};

}  // namespace

// The number is a weight, not a percentage: the weights add up to 98, and next() divides by their
// sum, so a kind can be added without adjusting the others. Order and weights both decide which
// kind a draw selects, so changing either gives an old seed a different storm.
const std::vector<EventStorm::Kind> EventStorm::kinds = {
    {"button", 12, &EventStorm::clickButton},
    {"radio item", 14, &EventStorm::clickRadioItem},
    {"slider", 12, &EventStorm::moveSlider},
    {"typing", 6, &EventStorm::typeIntoEdit},
    {"canvas press", 14, &EventStorm::pressOnCanvas},
    {"canvas move", 10, &EventStorm::moveOverCanvas},
    {"menu", 11, &EventStorm::menuCommand},
    {"select colour", 1, &EventStorm::selectColorAndCancel},
    {"sequence", 1, &EventStorm::playSequence},
    {"run and step burst", 3, &EventStorm::runAndStepBurst},
    {"timer", 8, &EventStorm::fireTimer},
    {"let it run", 6, &EventStorm::letItRun},
};

// The storm's own choices use the full 64-bit seed, the world's draws its low 32 bits. The lambda
// below holds this storm, so the storm must be alive whenever a slider moves.
EventStorm::EventStorm(std::uint64_t seed, int actions) : rng_(seed), actionsLeft_(actions) {
  swarm::seedRandom(static_cast<std::uint32_t>(seed));  // the world's own draws replay too
  for (const ReadOut& r : readOuts) {
    QSlider* slider = Form1->*r.slider;
    // Remembers which sliders have moved, since checkWorld() compares a read-out only from its
    // slider's first change on.
    QObject::connect(slider, &QSlider::valueChanged, slider, [this, slider] { moved_.insert(slider); });
  }
}

// Points the window's file access into the given folder, so that pictures and settings written
// during the storm land there. junk.ini gives a word where a number belongs, so that loading also
// meets malformed input.
void EventStorm::keepFilesIn(const QString& folder) {
  const QDir dir(folder);
  QFile junk(dir.filePath("junk.ini"));
  if (junk.open(QIODevice::WriteOnly)) junk.write("[format]\nversion=1\n[sliders]\npopulation=lots\n");
  UserFileAccess& access = Form1->fileAccess;
  const UserFileAccess desktop = desktopFileAccess();
  access.picturesFolder = [dir] { return dir.filePath("Pictures"); };
  access.settingsFolder = [dir] { return dir.filePath("settings"); };
  // The choice is drawn when the window asks for a file, not when the menu command is planned. One
  // answer in three opens the real dialog, which next() then cancels; the others name a file at
  // once. A save may therefore overwrite junk.ini, and a load may ask for saved.ini before it
  // exists.
  const auto choose = [this, dir](auto dialog) {
    return [this, dir, dialog](QWidget* parent, const QString& start) {
      switch (pick(3)) {
        case 0: return dialog(parent, start);
        case 1: return dir.filePath("saved.ini");
        default: return dir.filePath("junk.ini");
      }
    };
  };
  access.chooseSettingsToSave = choose(desktop.chooseSettingsToSave);
  access.chooseSettingsToLoad = choose(desktop.chooseSettingsToLoad);
}

// Run goes through the queue like any other action but costs nothing from the budget, as next()
// charges only for what it draws itself.
void EventStorm::start() {
  plan("Run", [] { QTest::mouseClick(Form1->ButtonRun, Qt::LeftButton); });
  QMetaObject::invokeMethod(Form1, [this] { next(); }, Qt::QueuedConnection);
}

// Posts the following action first: if this one enters a run loop, a sequence or a dialog,
// the storm goes on inside it.
void EventStorm::next() {
  if (done_) return;
  // Judges the state left by the previous action, or the state in the middle of it when this call
  // comes from a loop which that action entered.
  checkWorld(recent_.empty() ? "start" : recent_.back());
  // A failure uses up the budget but does not clear the queue: links already planned still run
  // before finish() is reached.
  if (!failure_.empty() && !finishing_) actionsLeft_ = 0;
  QWidget* dialog = QApplication::activeModalWidget();
  // The last action may have opened a dialog: it is cancelled before the storm ends, or its
  // loop would wait for ever.
  if (queue_.empty() && actionsLeft_ <= 0 && !dialog) return finish();
  QMetaObject::invokeMethod(Form1, [this] { next(); }, Qt::QueuedConnection);

  // Cancelling neither charges the budget nor touches the queue, so planned links wait until the
  // dialog has gone.
  if (dialog) {
    // Nothing else can be reached while a dialog is up: the user cancels it.
    return runOne("cancel dialog", [dialog] { qobject_cast<QDialog*>(dialog)->reject(); });
  }
  if (queue_.empty()) {
    int total = 0;
    for (const Kind& k : kinds) total += k.weight;
    // Walks down the weights until the roll falls below zero. A roll of 27 becomes 15 after
    // "button", 1 after "radio item" and -11 after "slider", so the slider is chosen; rolls 26 to
    // 37 all end there.
    int roll = pick(total);
    for (const Kind& k : kinds) {
      if ((roll -= k.weight) < 0) {
        (this->*k.plan)();
        break;
      }
    }
    // One draw costs one unit, whether it queued a single click, a burst of 50 or nothing at all.
    // Charging the empty draw too makes the storm end even if no widget can be reached.
    --actionsLeft_;
    if (queue_.empty()) return;  // nothing of that kind could be reached just now
  }
  // The link is moved out and popped before it runs, because the action may enter a loop in which
  // next() takes further links from the same queue.
  auto [name, action] = std::move(queue_.front());
  queue_.pop_front();
  runOne(name, action);
}

// The name is recorded before the action starts, so that a check made from a loop inside it
// already blames the right action. Idle links are left out, or one long wait would push every real
// action from the report.
void EventStorm::runOne(const std::string& name, const Action& action) {
  if (name != "idle") {
    ++actionsRun_;
    recent_.push_back(name);
    if (recent_.size() > RecentActions) recent_.pop_front();
  }
  action();
}

// Called with no further link posted by the same next(). The window must still exist once Exit has
// been triggered, as the last check reads its sliders and edits.
void EventStorm::finish() {
  finishing_ = true;
  runOne("Exit", [] { Form1->Exit2->trigger(); });
  checkWorld("Exit");
  done_ = true;
}

void EventStorm::checkWorld(const std::string& after) {
  // A reset sets the iteration back, so only increases are added: after 100, 130 and then 12, the
  // last look adds nothing and counting resumes from 12. The total is thus a lower bound on the
  // steps taken.
  if (world.iteration > lastIteration_) stepsSeen_ += world.iteration - lastIteration_;
  lastIteration_ = world.iteration;
  // Only the first failure is kept, since later ones may merely follow from it; the step count
  // above goes on regardless.
  if (!failure_.empty()) return;

  std::ostringstream problem;
  // Looks at every slot of the array, live or not, and stops at the first bad one, as tellp() is
  // no longer 0 once something has been written.
  for (int i = 0; i < swarm::agentCapacity() && problem.tellp() == 0; ++i)
    if (!finite(world.agents[i])) problem << "agent " << i << " has a position or velocity that is not finite";
  if (world.population < 5 || world.population > 700) problem << "population " << world.population;
  if (!inArray(world.currentAgent)) problem << "currentAgent " << world.currentAgent;
  if (!inArray(world.voicedAgent1)) problem << "voicedAgent1 " << world.voicedAgent1;
  if (!inArray(world.voicedAgent2)) problem << "voicedAgent2 " << world.voicedAgent2;
  if (!inArray(world.pointedAgent)) problem << "pointedAgent " << world.pointedAgent;
  // Targets matter only for live agents. The capacity bound is needed as well, because a
  // population already found out of range above must not lead this loop past the array.
  for (int i = 0; i < world.population && i < swarm::agentCapacity(); ++i)
    if (!inArray(world.agents[i].target)) problem << "agent " << i << " seeks " << world.agents[i].target;
  for (const ReadOut& r : readOuts) {
    QSlider* slider = Form1->*r.slider;
    QLineEdit* edit = Form1->*r.edit;
    // A box with the focus may hold half-typed text, which need not agree with the slider yet.
    if (!moved_.count(slider) || edit->hasFocus()) continue;
    if (edit->text().trimmed() != QString::number(r.shown(slider->value())))
      problem << edit->objectName().toStdString() << " shows \"" << edit->text().toStdString()
              << "\" for position " << slider->value();
  }
  if (problem.tellp() == 0) return;

  std::ostringstream report;
  report << problem.str() << "\n  after action " << actionsRun_ << " (" << after
         << "); the last actions were:";
  for (const std::string& a : recent_) report << "\n    " << a;
  failure_ = report.str();
}

// Returns null when nothing can be reached, and then makes no draw, so pick() is not asked to
// choose among zero items.
template <class T>
T* EventStorm::pickVisible(const std::vector<T*>& from) {
  std::vector<T*> visible;
  for (T* w : from)
    if (w->isVisible() && w->isEnabled()) visible.push_back(w);
  return visible.empty() ? nullptr : visible[pick(static_cast<int>(visible.size()))];
}

void EventStorm::clickButton() {
  std::vector<QWidget*> buttons;
  // The colour button is left out because it opens a modal dialog; it has a kind of its own with a
  // much smaller weight.
  for (QWidget* b : panelWidgetsOf("QPushButton"))
    if (b != Form1->ButtonSelectColor) buttons.push_back(b);
  if (QWidget* b = pickVisible(buttons))
    plan("click \"" + static_cast<QPushButton*>(b)->text().toStdString() + "\"",
         [b] { if (b->isVisible()) QTest::mouseClick(b, Qt::LeftButton); });
}

void EventStorm::clickRadioItem() {
  std::vector<QWidget*> groups = panelWidgetsOf("RadioGroup");
  auto* group = static_cast<RadioGroup*>(pickVisible(groups));
  if (!group) return;
  QRadioButton* item = group->button(pick(group->count()));
  plan("click " + group->objectName().toStdString() + " \"" + item->text().toStdString() + "\"",
       [item] { if (item->isVisible()) QTest::mouseClick(item, Qt::LeftButton); });
}

void EventStorm::moveSlider() {
  auto* slider = static_cast<QSlider*>(pickVisible(panelWidgetsOf("QSlider")));
  if (!slider) return;
  const std::string name = slider->objectName().toStdString();
  // Half of the draws click somewhere along the slider at mid-height, the other half press one key
  // one to five times.
  if (pick(2) == 0) {
    const QPoint at(pick(slider->width()), slider->height() / 2);
    plan("click " + name + " at " + pointText(at),
         [slider, at] { if (slider->isVisible()) QTest::mouseClick(slider, Qt::LeftButton, {}, at); });
    return;
  }
  static const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
                                 Qt::Key_Left, Qt::Key_Right};
  const Qt::Key key = keys[pick(6)];
  const int times = 1 + pick(5);
  plan(name + " key " + QTest::toString(key) + " x" + std::to_string(times), [slider, key, times] {
    // Visibility is tested before each key, since the handler run by the previous one may have
    // hidden the panel.
    for (int i = 0; i < times && slider->isVisible(); ++i) QTest::keyClick(slider, key);
  });
}

void EventStorm::typeIntoEdit() {
  auto* edit = static_cast<QLineEdit*>(pickVisible(panelWidgetsOf("QLineEdit")));
  if (!edit) return;
  static const char alphabet[] = "0123456789-.,x ";
  QString text;
  // Up to six characters, possibly none, so an empty entry is tried too. The - 1 leaves out the
  // terminating null of the literal.
  for (int n = pick(7); n > 0; --n) text += QChar(alphabet[pick(sizeof alphabet - 1)]);
  static const Qt::Key endings[] = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape};
  const Qt::Key ending = endings[pick(3)];
  plan("type \"" + text.toStdString() + "\" " + QTest::toString(ending) + " into " +
           edit->objectName().toStdString(),
       [edit, text, ending] {
         if (!edit->isVisible()) return;
         QTest::mouseClick(edit, Qt::LeftButton);
         // Keys reach a box only through the focus of the active window, as the user's do
         // (a dialog that has just closed may have left no window active).
         QApplication::setActiveWindow(Form1);
         edit->setFocus(Qt::MouseFocusReason);
         // The click above may run a handler that hides the box or moves the focus; the keys would
         // then be meant for nothing.
         if (!edit->hasFocus()) return;
         QTest::keyClicks(edit, text);
         QTest::keyClick(edit, ending);
       });
}

// Every button with every combination of modifiers, single and double clicks, and presses
// made while another button is held.
void EventStorm::pressOnCanvas() {
  QWidget* canvas = Form1->PaintBox1;
  static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
  const Qt::MouseButton button = buttons[pick(3)];
  Qt::KeyboardModifiers mods;
  if (pick(2)) mods |= Qt::ShiftModifier;
  if (pick(3) == 0) mods |= Qt::ControlModifier;
  if (pick(3) == 0) mods |= Qt::AltModifier;
  const QPoint at(pick(canvas->width()), pick(canvas->height()));
  const std::string what = modifiersText(mods) + buttonText(button);
  // One draw in four is a double click, one a press with another button held, and the remaining
  // two a plain click.
  switch (pick(4)) {
    case 0:
      plan("double " + what + " click at " + pointText(at),
           [canvas, button, mods, at] { QTest::mouseDClick(canvas, button, mods, at); });
      break;
    case 1: {
      const Qt::MouseButton held = buttons[pick(3)];
      plan(what + " press at " + pointText(at) + " with " + buttonText(held) + " held",
           [canvas, button, held, mods, at] {
             // The events are built by hand because the set of held buttons must be right at each
             // stage: it includes the button just pressed and excludes the one just released. With
             // right held and left clicked it reads right, right and left, right, none. The held
             // button may be drawn equal to the other one, which gives two presses of the same
             // button.
             const QPointF global = canvas->mapToGlobal(QPointF(at));
             QMouseEvent first(QEvent::MouseButtonPress, at, global, held, held, mods);
             QApplication::sendEvent(canvas, &first);
             QMouseEvent second(QEvent::MouseButtonPress, at, global, button, held | button, mods);
             QApplication::sendEvent(canvas, &second);
             QMouseEvent up(QEvent::MouseButtonRelease, at, global, button, held, mods);
             QApplication::sendEvent(canvas, &up);
             QMouseEvent last(QEvent::MouseButtonRelease, at, global, held, {}, mods);
             QApplication::sendEvent(canvas, &last);
           });
      break;
    }
    default:
      plan(what + " click at " + pointText(at),
           [canvas, button, mods, at] { QTest::mouseClick(canvas, button, mods, at); });
      break;
  }
}

void EventStorm::moveOverCanvas() {
  QWidget* canvas = Form1->PaintBox1;
  const QPoint at(pick(canvas->width()), pick(canvas->height()));
  plan("move to " + pointText(at), [canvas, at] {
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
  });
}

// Every item of the context menu but "Exit", which ends the storm; and the menu itself,
// opened and closed again.
void EventStorm::menuCommand() {
  // finish() triggers Exit2, which must stay out of this list. An item is triggered directly,
  // without opening the menu, and a disabled one does nothing.
  QAction* const items[] = {Form1->Exit1,         Form1->Run1,          Form1->Step1,
                            Form1->Reset1,        Form1->ClearScreen1,  Form1->Hidden1,
                            Form1->Visible1,      Form1->SavePicture1,  Form1->SaveSettings1,
                            Form1->LoadSettings1, Form1->RecordMelody1, Form1->RecordVideo1};
  constexpr int itemCount = static_cast<int>(std::size(items));
  // One value more than there are items: the extra one, 12, stands for the menu itself.
  const int which = pick(itemCount + 1);
  if (which == itemCount) {
    const QPoint at(pick(Form1->width()), pick(Form1->height()));
    plan("open and close the context menu", [at] {
      QContextMenuEvent open(QContextMenuEvent::Mouse, at, Form1->mapToGlobal(at));
      QApplication::sendEvent(Form1, &open);
      Form1->PopupMenu1->close();
    });
    return;
  }
  QAction* item = items[which];
  plan("menu \"" + item->text().toStdString() + "\"", [item] { item->trigger(); });
}

// Only the click is planned here. It does not return while the dialog is open; the next() already
// posted runs in the dialog's loop and cancels it.
void EventStorm::selectColorAndCancel() {
  QPushButton* button = Form1->ButtonSelectColor;
  if (!button->isVisible()) return;
  plan("click \"Select Color\"", [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

// The scripted heading or speed sequence, started by a click on its edit.
void EventStorm::playSequence() {
  QLineEdit* edit = pick(2) ? Form1->EditSetDirection : Form1->EditSetVelocity;
  if (!edit->isVisible()) return;
  plan("click " + edit->objectName().toStdString(),
       [edit] { QTest::mouseClick(edit, Qt::LeftButton); });
}

// Clicks faster than steps finish, each landing on its own between two agents.
void EventStorm::runAndStepBurst() {
  QPushButton* run = Form1->ButtonRun;
  QPushButton* step = Form1->ButtonStep;
  if (!run->isVisible()) return;
  // Between 5 and 50 clicks, about two in three on Run. Each is a separate link, so the message
  // pump gets a turn between clicks, and each tests visibility again because an earlier one may
  // have changed the panel.
  for (int n = 5 + pick(46); n > 0; --n) {
    QPushButton* b = pick(3) ? run : step;
    plan(std::string("burst click \"") + (b == run ? "Run" : "Step") + "\"",
         [b] { if (b->isVisible()) QTest::mouseClick(b, Qt::LeftButton); });
  }
}

// Takes the window's timers by the prefix of their object names and fires one whether or not it is
// active, so drift changes also arrive while drift mode is off. At least one such timer must
// exist, or there is nothing to pick from.
void EventStorm::fireTimer() {
  std::vector<QTimer*> timers;
  for (QTimer* t : Form1->findChildren<QTimer*>())
    if (t->objectName().startsWith(QLatin1String("Timer"))) timers.push_back(t);
  QTimer* timer = timers[pick(static_cast<int>(timers.size()))];
  plan("timer " + timer->objectName().toStdString(), [timer] { HeldTimers::fire(timer); });
}

// Lets the swarm move for a while: each idle link is one pass of the message pump.
void EventStorm::letItRun() {
  // From 1 to 1500 links for one unit of the budget. The action is empty, but next() still checks
  // the world before each, so a rule broken by the swarm's own movement is noticed soon after it
  // happens.
  for (int n = 1 + pick(1500); n > 0; --n) plan("idle", [] {});
}

}  // namespace ui_testing
