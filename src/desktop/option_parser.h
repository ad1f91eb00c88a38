#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <vector>

// What the program and the run with no window share in reading their command lines.
namespace desktop {

struct HelpAndVersion {
  QCommandLineOption help;
  QCommandLineOption version;
};

// --help and --version, as every program of the swarm answers them, added to `parser`.
inline HelpAndVersion addHelpAndVersion(QCommandLineParser& parser) {
  HelpAndVersion standard{
      QCommandLineOption({"h", "help"}, QStringLiteral("Print this help and end.")),
      QCommandLineOption({"v", "version"}, QStringLiteral("Print the program's version and end."))};
  parser.addOption(standard.help);
  parser.addOption(standard.version);
  return standard;
}

// A program's own options, each made by `optionOf` from its row and added to `parser`, in the
// rows' order.
template <class Row, class Make>
std::vector<QCommandLineOption> addOwnOptions(QCommandLineParser& parser,
                                              const std::vector<Row>& rows, Make optionOf) {
  std::vector<QCommandLineOption> own;
  for (const Row& row : rows) {
    own.push_back(optionOf(row));
    parser.addOption(own.back());
  }
  return own;
}

}  // namespace desktop
