#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>

#include "headless/measure_options.h"
#include "headless/measure_run.h"
#include "headless/program_version.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

void complain(const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", headless::ProgramName, line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const headless::ParsedOptions parsed = headless::parseMeasureOptions(argumentsOf(argc, argv));
  switch (parsed.outcome) {
    case headless::ParsedOptions::Outcome::Help:
    case headless::ParsedOptions::Outcome::Version:
      std::fputs(parsed.text.toLocal8Bit().constData(), stdout);
      return 0;
    case headless::ParsedOptions::Outcome::Error:
      complain(parsed.text.toStdString());
      return parsed.exitStatus();
    case headless::ParsedOptions::Outcome::Run: break;
  }
  // Ctrl+C or a cluster's scheduler ending the job: the step under way completes, and the
  // temporary files go, so that no half file is left.
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  return headless::runMeasurement(parsed.options, complain, stopRequested);
}
