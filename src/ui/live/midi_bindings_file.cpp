/*
 * Keeps the MIDI bindings in a small text file and reads them back, taking a file whole or not at
 * all. Reading goes from a check of size and encoding to one line at a time, where each binding is
 * checked by itself and then against the earlier ones. The first fault ends the reading with a
 * short reason, which readMidiBindingsFile() wraps in a message that names the path. Writing
 * produces the same format and hands it to replaceFileWhole(). The variants carry either the
 * bindings or the text of the problem.
 */
#include "ui/live/midi_bindings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <string>

#include "desktop/shown_text.h"
#include "desktop/whole_file.h"
#include "ui/panel/panel_settings.h"

namespace {

// Every controller of every channel bound, with comments, stays far below this.
constexpr qint64 LargestFile = 256 * 1024;
constexpr int Channels = 16;
constexpr int LargestDataByte = 127;

QString shown(const QString& path) {
  return desktop::escapedForOneLine(QDir::toNativeSeparators(path));
}

QString quoted(const QString& value) {
  constexpr qsizetype Longest = 40;
  return '"' + desktop::escapedForOneLine(value, Longest) + '"';
}

// Digits only, within low..high.
std::optional<int> wholeIn(const QString& text, int low, int high) {
  // The length is checked before toInt(), so the number cannot overflow. A sign or a digit of
  // another script is refused, while "007" passes as 7.
  if (text.isEmpty() || text.size() > 3 ||
      !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return std::nullopt;
  const int value = text.toInt();
  if (value < low || value > high) return std::nullopt;
  return value;
}

// One binding line, or what is wrong with it.
std::variant<MidiBinding, QString> bindingOf(const QStringList& fields) {
  if (fields.size() != 3)
    return QStringLiteral("it has %1 words, not three (channel, controller, setting)")
        .arg(fields.size());
  const auto channel = wholeIn(fields[0], 1, Channels);
  if (!channel) return QStringLiteral("the channel %1 is not 1 to 16").arg(quoted(fields[0]));
  const auto number = wholeIn(fields[1], 0, LargestDataByte);
  if (!number) return QStringLiteral("the controller %1 is not 0 to 127").arg(quoted(fields[1]));
  const std::string key = fields[2].toStdString();
  // The key must be in one of the panel's two settings tables, so a single unknown name refuses
  // the whole file.
  if (!isLearnableSetting(key))
    return QStringLiteral("%1 is not a slider or group of the panel").arg(quoted(fields[2]));
  return MidiBinding{{*channel, *number}, key};
}

// MidiBindings::bind() would quietly drop the earlier of two clashing bindings, so a clash is
// caught here, while its line can still be named.
std::optional<QString> twice(const std::vector<MidiBinding>& so_far, const MidiBinding& next) {
  for (const MidiBinding& earlier : so_far) {
    if (earlier.controller == next.controller)
      return QStringLiteral("channel %1, controller %2 is bound twice")
          .arg(next.controller.channel)
          .arg(next.controller.number);
    if (earlier.key == next.key)
      return QStringLiteral("\"%1\" is bound twice").arg(QString::fromStdString(next.key));
  }
  return std::nullopt;
}

std::optional<QString> implausible(const QByteArray& bytes) {
  if (bytes.size() > LargestFile) return QStringLiteral("it is too large to be a file of MIDI controls");
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  // A zero byte is valid UTF-8, so the decoder alone would let it through.
  if (utf8.hasError() || bytes.contains('\0')) return QStringLiteral("it is not a text file");
  return std::nullopt;
}

}  // namespace

bool isLearnableSetting(std::string_view key) {
  return std::any_of(sliderSettings.begin(), sliderSettings.end(),
                     [key](const SliderSetting& s) { return key == s.key; }) ||
         std::any_of(groupSettings.begin(), groupSettings.end(),
                     [key](const GroupSetting& s) { return key == s.key; });
}

QByteArray midiBindingsText(const std::vector<MidiBinding>& bindings) {
  QByteArray text =
      "# The MIDI controllers that move the panel's settings: channel, controller, setting.\n";
  // The reader demands this line before any binding; the comment line above it is skipped.
  text += "format " + QByteArray::number(MidiBindingsFormatVersion) + '\n';
  for (const MidiBinding& b : bindings)
    text += QByteArray::number(b.controller.channel) + ' ' +
            QByteArray::number(b.controller.number) + ' ' + QByteArray::fromStdString(b.key) + '\n';
  return text;
}

std::variant<std::vector<MidiBinding>, QString> readMidiBindingsText(const QByteArray& bytes) {
  if (const auto problem = implausible(bytes)) return *problem;
  const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
  std::vector<MidiBinding> bindings;
  bool formatSeen = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Trimming also takes off the carriage return of a file saved with Windows line ends.
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
    const auto atLine = [i](const QString& what) {
      return QStringLiteral("line %1: %2").arg(i + 1).arg(what);
    };
    if (!formatSeen) {
      if (fields.size() != 2 || fields[0] != QLatin1String("format"))
        return QStringLiteral("it does not begin with its format, so it is not a file of MIDI controls");
      const auto version = wholeIn(fields[1], 1, 999);
      if (!version) return atLine(QStringLiteral("the format %1 is not a number").arg(quoted(fields[1])));
      // Only a higher number is refused; a lower one is read by the same rules as the current
      // format.
      if (*version > MidiBindingsFormatVersion)
        return QStringLiteral("it was written by a newer version of the program (format %1)").arg(*version);
      formatSeen = true;
      continue;
    }
    const auto read = bindingOf(fields);
    if (const QString* problem = std::get_if<QString>(&read)) return atLine(*problem);
    const MidiBinding& binding = std::get<MidiBinding>(read);
    if (const auto problem = twice(bindings, binding)) return atLine(*problem);
    bindings.push_back(binding);
  }
  // Reached when the file holds nothing but blank lines and comments. A format line with no
  // bindings after it is accepted and gives an empty list, which is what midiBindingsText() writes
  // when nothing is bound.
  if (!formatSeen) return QStringLiteral("it is empty");
  return bindings;
}

std::variant<std::vector<MidiBinding>, QString> readMidiBindingsFile(const QString& path) {
  const auto refused = [&path](const QString& why) {
    return QStringLiteral("The MIDI controls in \"%1\" were not taken: %2.").arg(shown(path), why);
  };
  // A file that does not exist is no problem: it reads as no bindings.
  if (!QFileInfo::exists(path)) return std::vector<MidiBinding>{};
  QFile file(path);
  if (QFileInfo(path).isDir()) return refused(QStringLiteral("it is a folder, not a file"));
  if (!file.open(QIODevice::ReadOnly)) return refused(file.errorString());
  // One byte beyond the limit is enough for implausible() to see that the file is too large,
  // without taking all of it into memory.
  const QByteArray bytes = file.read(LargestFile + 1);
  if (file.error() != QFileDevice::NoError) return refused(file.errorString());
  auto read = readMidiBindingsText(bytes);
  if (const QString* problem = std::get_if<QString>(&read)) return refused(*problem);
  return read;
}

std::optional<QString> writeMidiBindingsFile(const QString& path,
                                             const std::vector<MidiBinding>& bindings) {
  // The folder may not be there yet at the first save.
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (const auto problem = desktop::replaceFileWhole(path, midiBindingsText(bindings)))
    return QStringLiteral("The MIDI controls could not be kept in \"%1\": %2.")
        .arg(shown(path), *problem);
  return std::nullopt;
}
