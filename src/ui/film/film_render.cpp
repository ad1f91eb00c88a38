#include "ui/film/film_render.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <variant>

#include "desktop/quit_signals.h"
#include "media/film_clock.h"
#include "media/film_progress.h"
#include "media/film_writer.h"
#include "render/draw.h"
#include "sim/step.h"
#include "sim/world.h"
#include "sound/midi_out.h"
#include "ui/film/film_frame.h"
#include "ui/film/film_timers.h"
#include "ui/keep/kept_files.h"
#include "ui/main_window.h"
#include "ui/window_start.h"
#include "ui/panel/radio_group.h"

namespace {

void say(const QString& line) { std::fputs((line + u'\n').toLocal8Bit().constData(), stderr); }

// Output device 0 of a film: each message goes into the film at the moment the film's clock
// shows. Messages sent while the window is built, before the film is open, wait for it.
class FilmNotes final : public swarm::MidiOut {
 public:
  explicit FilmNotes(std::function<std::int64_t()> microseconds)
      : microseconds_(std::move(microseconds)) {}

  void attach(media::FilmWriter* film) {
    film_ = film;
    if (!film_) return;
    for (const auto& [at, word] : waiting_) film_->addNote(at, word);
    waiting_.clear();
  }

  void open(int) override {}
  void close() override {}
  void shortMessage(std::uint32_t word) override {
    if (film_)
      film_->addNote(microseconds_(), word);
    else
      waiting_.emplace_back(microseconds_(), word);
  }

 private:
  std::function<std::int64_t()> microseconds_;
  media::FilmWriter* film_ = nullptr;
  std::vector<std::pair<std::int64_t, std::uint32_t>> waiting_;
};

class FilmRender {
 public:
  explicit FilmRender(const desktop::StartOptions& options)
      : options_(options),
        clock_(options.render.fps, options.render.stepsPerSecond),
        totalFrames_(media::FilmClock::frameCount(options.render.durationSeconds,
                                                  options.render.fps)) {}

  int run();

 private:
  bool beforeStep();
  void keepFrame();
  std::int64_t nowMicroseconds() const { return clock_.microseconds(timers_ ? timers_->now() : 0); }
  std::optional<QString> openFilm();
  QString shownPath() const { return QDir::toNativeSeparators(options_.render.file); }

  const desktop::StartOptions& options_;
  media::FilmClock clock_;
  std::int64_t totalFrames_;
  FilmNotes* notes_ = nullptr;
  std::unique_ptr<TForm1> window_;
  std::unique_ptr<FilmTimers> timers_;
  std::unique_ptr<media::FilmWriter> film_;
  std::unique_ptr<media::FilmProgress> progress_;
  std::int64_t frame_ = 0;       // the next frame to keep
  std::int64_t nextStep_ = 0;    // the moment of the next step, in the clock's ticks
  bool started_ = false;
  bool stopRequested_ = false;
  bool filmFailed_ = false;  // the writer has given up: no use rendering on
};

std::optional<QString> FilmRender::openFilm() {
  const bool withAudio = !options_.noSound && window_->RadioGroupSound->itemIndex() != 0;
  media::FilmPlan plan;
  plan.path = options_.render.file;
  plan.width = options_.render.width;
  plan.height = options_.render.height;
  plan.fps = options_.render.fps;
  plan.withAudio = withAudio;
  plan.whenBehind = media::FilmPlan::WhenBehind::Wait;
  auto opened = media::FilmWriter::open(plan);
  if (auto* problem = std::get_if<QString>(&opened)) return *problem;
  film_ = std::move(std::get<std::unique_ptr<media::FilmWriter>>(opened));
  return std::nullopt;
}

int FilmRender::run() {
  auto notes = std::make_unique<FilmNotes>([this] { return nowMicroseconds(); });
  notes_ = notes.get();
  window_ = std::make_unique<TForm1>(std::move(notes), nullptr, options_);
  // The film's clock counts the Sim Delay; the render itself never waits.
  window_->setSleepFunction([](int) {});
  if (const auto problem = applyStartSettings(*window_, options_)) {
    say("vantrell: " + *problem);
    return desktop::UsageErrorStatus;
  }
  timers_ = std::make_unique<FilmTimers>(panelTimers(*window_));
  timers_->setTicksPerMillisecond(clock_.ticksOfMilliseconds(1));
  if (const auto problem = openFilm()) {
    say(QStringLiteral("vantrell: %1 cannot be made: %2.").arg(shownPath(), *problem));
    return 1;
  }
  notes_->attach(film_.get());
  progress_ = std::make_unique<media::FilmProgress>(
      totalFrames_, options_.render.fps, isatty(STDERR_FILENO) != 0,
      [](const std::string& text) { std::fputs(text.c_str(), stderr); });
  const desktop::QuitSignals stopSignals([this] { stopRequested_ = true; });

  swarm::clearScreen();  // as Run does
  swarm::runLoopWith([this] { return beforeStep(); });
  progress_->finish();

  notes_->attach(nullptr);
  const std::int64_t kept = frame_;
  if (const auto problem = film_->finish()) {
    say(QStringLiteral("vantrell: %1 could not be written: %2.").arg(shownPath(), *problem));
    return 1;
  }
  if (kept < totalFrames_)
    say(QStringLiteral("Stopped after %1 of %2 frames; %3 holds what was rendered.")
            .arg(kept)
            .arg(totalFrames_)
            .arg(shownPath()));
  else
    say(QStringLiteral("Film written: %1").arg(shownPath()));
  return 0;
}

// Between two steps: the frames whose moments have passed are kept, then the timers due by the
// next step fire, each at its own moment. False once the film is complete or stopped.
bool FilmRender::beforeStep() {
  if (!started_) {
    started_ = true;
    // Drift chosen on the command line, or the Timers item of loaded settings, starts here,
    // inside the film's run, as the user's choice would inside a run.
    QCoreApplication::sendPostedEvents();
    if (options_.drift) window_->RadioGroupTimers->setItemIndex(1);
  }
  while (!clock_.byFrame(nextStep_, frame_)) {
    keepFrame();
    if (frame_ == totalFrames_ || stopRequested_ || filmFailed_) return false;
  }
  timers_->advanceTo(nextStep_);
  nextStep_ += clock_.stepTicks(swarm::world.simDelay);
  return true;
}

void FilmRender::keepFrame() {
  timers_->advanceTo(clock_.frameTicks(frame_));
  // Waiting for room, the writer refuses a frame only once it has failed (a full disk).
  filmFailed_ = !film_->addFrame(filmFrame(*window_->PaintBox1, *window_), frame_);
  ++frame_;
  progress_->framesDone(frame_);
  // Ctrl+C and SIGTERM arrive through the event loop.
  QCoreApplication::processEvents();
}

}  // namespace

int renderFilm(const desktop::StartOptions& options) { return FilmRender(options).run(); }
