#pragma once

#include <string>
#include <variant>
#include <vector>

// Starting another program with an argument vector, never through a shell, and waiting for it.
namespace sweep {

struct Finished {
  int status = 0;              // the exit status, or 128 + the signal that ended it
  std::string lastErrorLine;   // the last line it wrote to stderr that was not blank
};

enum class ErrorOutput { PassedOn, PassedOnAndKept };

// arguments[0] is the program: a path, or a name looked for on PATH. What it writes to stderr
// goes on to ours; kept, its last line is returned as well. A program that could not be started
// gives one line saying why.
std::variant<Finished, std::string> runProgram(const std::vector<std::string>& arguments,
                                               ErrorOutput errors = ErrorOutput::PassedOn);

}  // namespace sweep
