#pragma once

// A seeded storm of user input on the real window. Each action is posted to the window's
// event queue and runs wherever the program next pumps messages: at the top of the event
// loop, between two agents of a running step, inside a scripted sequence or under a modal
// dialog. Every action posts the next one before it acts, so an action that enters a run
// loop does not hold up the storm: the rest of it arrives inside that loop.

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

class QSlider;
class QString;
class QWidget;

namespace ui_testing {

class EventStorm {
 public:
  EventStorm(std::uint64_t seed, int actions);

  // Pictures and settings go to `folder`. A settings dialog either opens for real (and the
  // storm cancels it) or answers at once with the file saved last or with a file of junk.
  void keepFilesIn(const QString& folder);

  // Posts the first action; the storm then runs as the window's events are processed.
  void start();
  bool done() const { return done_; }

  int actionsRun() const { return actionsRun_; }
  int stepsSeen() const { return stepsSeen_; }
  // What the world looked like when it first broke, with the actions that led there.
  const std::string& failure() const { return failure_; }

 private:
  using Action = std::function<void()>;
  struct Kind {
    const char* name;
    int weight;
    void (EventStorm::*plan)();
  };

  void next();
  void runOne(const std::string& name, const Action& action);
  void finish();
  void checkWorld(const std::string& after);

  // Each plans one user action (or a short burst of them) onto the queue.
  void clickButton();
  void clickRadioItem();
  void moveSlider();
  void typeIntoEdit();
  void pressOnCanvas();
  void moveOverCanvas();
  void menuCommand();
  void selectColorAndCancel();
  void playSequence();
  void runAndStepBurst();
  void fireTimer();
  void letItRun();

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  template <class T>
  T* pickVisible(const std::vector<T*>& from);
  void plan(std::string name, Action action) { queue_.push_back({std::move(name), std::move(action)}); }

  static const std::vector<Kind> kinds;

  std::mt19937_64 rng_;
  int actionsLeft_;
  int actionsRun_ = 0;
  int stepsSeen_ = 0;
  int lastIteration_ = 0;
  bool done_ = false;
  bool finishing_ = false;
  std::deque<std::pair<std::string, Action>> queue_;
  std::deque<std::string> recent_;  // the last actions, for the failure message
  std::set<QSlider*> moved_;        // read-outs show their start text until the slider moves
  std::string failure_;
};

}  // namespace ui_testing
