/*
 * Parses the program's arguments into a SweepCommand, or into one line of text saying why they
 * were refused. parseCommandLine picks one of two grammars by the first argument; both walk the
 * words through a Reader, which only moves forward, and share readOption. A Refusal thrown at any
 * depth is caught in parseCommandLine and becomes the returned line. Rules that involve several
 * options are checked once all words are read, so the options may come in any order.
 */
#include "sweep/command_line.h"

#include <charconv>
#include <limits>

#include "sweep/one_line.h"

namespace sweep {

const char* const UsageText =
    "usage: vantrell-sweep PLAN.toml --out DIR [--jobs J] [--hosts FILE]\n"
    "       vantrell-sweep PLAN.toml --out DIR --slurm [--partition P] [--max-running K] [--wait]\n"
    "       vantrell-sweep PLAN.toml --collect DIR\n"
    "Runs every run of the plan through the measure program (beside this program, or\n"
    "--measure-program PATH) into DIR, a run again skipping what is done, and sums them up in\n"
    "DIR/summary.csv and DIR/plots/.\n";

namespace {

// Thrown to abandon parsing; its line is what the caller gets instead of a command.
struct Refusal {
  std::string line;
};

// Hands out the arguments one by one. It holds a reference to the vector, which must outlive it,
// and next may be called only while done is false.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  bool done() const { return at_ == arguments_.size(); }
  const std::string& next() { return arguments_[at_++]; }
  const std::string& valueOf(const std::string& option) {
    if (done()) throw Refusal{option + " needs a value"};
    return next();
  }
  long numberOf(const std::string& option, long min, long max) {
    const std::string& text = valueOf(option);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end test is what refuses
    // "4x" instead of reading it as 4. Empty text and numbers too large for a long come back as an
    // error.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
      throw Refusal{option + " takes a whole number from " + std::to_string(min) + " to " +
                    std::to_string(max) + ", not '" + readableText(text, 40) + "'"};
    return value;
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t at_ = 0;
};

// The upper limit for both --jobs and --max-running, small enough that the casts to int lose
// nothing.
constexpr long ManyJobs = 10'000;

// An option that takes a value consumes the following word here, so the loops that call this see
// only what comes after it. When an option is repeated, the last value stands.
void readOption(const std::string& option, Reader& reader, SweepCommand& command) {
  if (option == "--out") {
    command.folder = reader.valueOf(option);
  } else if (option == "--collect") {
    command.mode = SweepCommand::Mode::Collect;
    command.folder = reader.valueOf(option);
  } else if (option == "--hosts") {
    command.local.hosts = reader.valueOf(option);
  } else if (option == "--jobs") {
    command.local.jobs = static_cast<int>(reader.numberOf(option, 1, ManyJobs));
  } else if (option == "--slurm") {
    command.slurm = true;
  } else if (option == "--partition") {
    command.slurmOptions.partition = reader.valueOf(option);
  } else if (option == "--max-running") {
    command.slurmOptions.maxRunning = static_cast<int>(reader.numberOf(option, 1, ManyJobs));
  } else if (option == "--wait") {
    command.slurmOptions.wait = true;
  } else if (option == "--measure-program") {
    command.measureProgram = reader.valueOf(option);
  } else if (option == "--pending") {
    command.pending = true;
  } else {
    throw Refusal{"unknown option '" + readableText(option, 40) + "'"};
  }
}

// Expects --run-one itself to be consumed already and reads the folder and the index by position,
// as in "--run-one DIR 7 --pending". The loop filters the options first because readOption would
// accept those of a sweep as well.
SweepCommand readRunOne(Reader& reader) {
  SweepCommand command;
  command.mode = SweepCommand::Mode::RunOne;
  command.folder = reader.valueOf("--run-one");
  command.runIndex = static_cast<std::size_t>(
      reader.numberOf("--run-one", 0, std::numeric_limits<int>::max()));
  while (!reader.done()) {
    const std::string& option = reader.next();
    if (option != "--pending" && option != "--measure-program")
      throw Refusal{"--run-one takes only --pending and --measure-program"};
    readOption(option, reader, command);
  }
  return command;
}

// Reports the first broken rule only. An empty plan or folder counts as not given, as neither has
// a default.
void checkTogether(const SweepCommand& command, bool sawOut) {
  if (command.plan.empty()) throw Refusal{"no plan given"};
  if (command.folder.empty()) throw Refusal{"--out DIR or --collect DIR is needed"};
  // Both options fill the same folder field, so the command alone cannot show that --out was given
  // too; sawOut carries that.
  if (command.mode == SweepCommand::Mode::Collect && sawOut)
    throw Refusal{"--collect and --out do not go together"};
  const bool slurmOnly = command.slurmOptions.partition || command.slurmOptions.maxRunning ||
                         command.slurmOptions.wait;
  if (slurmOnly && !command.slurm) throw Refusal{"--partition, --max-running and --wait need --slurm"};
  if (command.slurm && (command.local.hosts || command.local.jobs))
    throw Refusal{"--hosts and --jobs are for a sweep without --slurm"};
  if (command.pending) throw Refusal{"--pending is for --run-one"};
  if (command.mode == SweepCommand::Mode::Collect &&
      (command.slurm || command.local.hosts || command.local.jobs || command.measureProgram))
    throw Refusal{"--collect takes only the plan and the folder"};
}

SweepCommand readSweep(Reader& reader) {
  SweepCommand command;
  bool sawOut = false;
  while (!reader.done()) {
    const std::string& word = reader.next();
    // Returning at once skips checkTogether, so help needs neither a plan nor a folder. Words
    // before it have already been read and may have been refused.
    if (word == "--help" || word == "-h") {
      command.mode = SweepCommand::Mode::Help;
      return command;
    }
    if (word.starts_with("-")) {
      sawOut = sawOut || word == "--out";
      readOption(word, reader, command);
    } else if (command.plan.empty()) {
      command.plan = word;
    } else {
      throw Refusal{"one plan only: '" + readableText(word, 40) + "' is one too many"};
    }
  }
  checkTogether(command, sawOut);
  return command;
}

}  // namespace

std::variant<SweepCommand, std::string> parseCommandLine(const std::vector<std::string>& arguments) {
  try {
    Reader reader(arguments);
    // Only the first word selects this form; further on, --run-one reaches readOption and is
    // refused as unknown.
    if (!arguments.empty() && arguments[0] == "--run-one") {
      reader.next();
      return readRunOne(reader);
    }
    return readSweep(reader);
  } catch (const Refusal& refusal) {
    return refusal.line;
  }
}

}  // namespace sweep
