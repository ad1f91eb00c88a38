#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <limits>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

#include "desktop/shown_text.h"
#include "desktop/whole_file.h"
#include "settings/setting_rows.h"

namespace {

using settings::Range;
using settings::SettingRow;
using settings::Written;

// Far more than a settings file ever holds; anything larger is not one.
constexpr qint64 LargestFile = 64 * 1024;

const QString VersionKey = QStringLiteral("format/version");

QString text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
QString fileKeyOf(const SettingRow& row) { return text(row.section) + '/' + text(row.name); }

// The sections files have always had, in the order they are written; a section of a row added
// later follows them.
constexpr std::string_view sectionsInFileOrder[] = {
    "sliders", "groups", "colour", "obstacle_1", "obstacle_2", "obstacle_3", "voiced_agents"};

std::size_t sectionRank(std::string_view section) {
  return static_cast<std::size_t>(std::ranges::find(sectionsInFileOrder, section) -
                                  std::ranges::begin(sectionsInFileOrder));
}

// The table's row numbers, section by section in the file's order, each section's rows in the
// table's order.
const std::vector<std::size_t>& rowsInFileOrder() {
  static const std::vector<std::size_t> order = [] {
    const std::span<const SettingRow> rows = settings::settingRows();
    std::vector<std::size_t> numbers(rows.size());
    std::iota(numbers.begin(), numbers.end(), std::size_t{0});
    std::ranges::stable_sort(numbers, {},
                             [rows](std::size_t i) { return sectionRank(rows[i].section); });
    return numbers;
  }();
  return order;
}

QString written(const SettingRow& row, int value) {
  switch (row.written) {
    case Written::Truth:
      return value != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case Written::Colour:
      return QStringLiteral("#%1").arg(value, 6, 16, QLatin1Char('0'));
    case Written::Number:
      break;
  }
  return QString::number(value);
}

QString shown(const QString& path) {
  return desktop::escapedForOneLine(QDir::toNativeSeparators(path));
}

// A value as a message quotes it: any file gives a message of one short line.
QString quoted(const QString& value) {
  constexpr qsizetype Longest = 40;
  return '"' + desktop::escapedForOneLine(value, Longest) + '"';
}

// The text is made here rather than by QSettings, which writes through a file of its own and
// does not report every failed write: a disk that filled up left a cut-off file behind. Every
// value is a plain number, true or false, or #rrggbb, which QSettings reads back as written.
QByteArray settingsText(const PanelSettings& settings) {
  QString file = QStringLiteral("[format]\nversion=%1\n").arg(SettingsFormatVersion);
  const std::span<const SettingRow> rows = settings::settingRows();
  std::string_view section;
  for (std::size_t i : rowsInFileOrder()) {
    const SettingRow& row = rows[i];
    if (row.section != section) file += '[' + text(section = row.section) + "]\n";
    file += text(row.name) + '=' + written(row, settings.values[i]) + '\n';
  }
  return file.toUtf8();
}

// Reads values one after another; the first problem is kept and every later read is passed
// over, so the message names the first thing wrong in the file's order of keys.
class Reader {
 public:
  explicit Reader(const QSettings& ini) : ini_(ini) {}

  int number(const QString& key, Range range) {
    const std::optional<QString> text = single(key);
    if (!text) return 0;
    bool isNumber = false;
    const int value = text->trimmed().toInt(&isNumber);
    if (!isNumber) return fail(key, QStringLiteral("is %1, not a whole number").arg(quoted(*text))), 0;
    if (!range.contains(value))
      return fail(key, QStringLiteral("is %1, outside %2 to %3").arg(value).arg(range.min).arg(range.max)), 0;
    return value;
  }

  bool truth(const QString& key) {
    const std::optional<QString> text = single(key);
    if (!text) return false;
    const QString word = text->trimmed();
    if (word == QLatin1String("true")) return true;
    if (word != QLatin1String("false"))
      fail(key, QStringLiteral("is %1, not true or false").arg(quoted(*text)));
    return false;
  }

  // As 0xRRGGBB.
  int colour(const QString& key) {
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const std::optional<QString> text = single(key);
    if (!text) return 0;
    if (!hex.match(text->trimmed()).hasMatch())
      return fail(key, QStringLiteral("is %1, not a colour written #rrggbb").arg(quoted(*text))), 0;
    return text->trimmed().mid(1).toInt(nullptr, 16);
  }

  bool ok() const { return problem_.isEmpty(); }
  const QString& problem() const { return problem_; }

 private:
  // The value's text when it is there and is one plain value.
  std::optional<QString> single(const QString& key) {
    if (!ok()) return std::nullopt;
    const QVariant value = ini_.value(key);
    if (!value.isValid()) return fail(key, QStringLiteral("is missing")), std::nullopt;
    if (value.typeId() != QMetaType::QString)
      return fail(key, QStringLiteral("is not a single plain value")), std::nullopt;
    return value.toString();
  }

  void fail(const QString& key, const QString& what) {
    if (ok()) problem_ = QStringLiteral("\"%1\" %2").arg(key, what);
  }

  const QSettings& ini_;
  QString problem_;
};

int readValue(Reader& read, const SettingRow& row, Range range) {
  const QString key = fileKeyOf(row);
  switch (row.written) {
    case Written::Truth:
      return read.truth(key) ? 1 : 0;
    case Written::Colour:
      return read.colour(key);
    case Written::Number:
      break;
  }
  return read.number(key, range);
}

// In the file's order, so that the first problem named is the first in the file.
PanelSettings readAll(Reader& read, const SettingsLimits& limits) {
  const std::span<const SettingRow> rows = settings::settingRows();
  PanelSettings settings{std::vector<int>(rows.size())};
  for (std::size_t i : rowsInFileOrder())
    settings.values[i] = readValue(read, rows[i], limits.ranges[i]);
  return settings;
}

// The file's bytes, read no further than a settings file can reach.
std::variant<QByteArray, QString> fileBytes(const QString& path) {
  if (QFileInfo(path).isDir()) return QStringLiteral("it is a folder, not a file");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return file.errorString();
  const QByteArray bytes = file.read(LargestFile + 1);
  if (file.error() != QFileDevice::NoError) return file.errorString();
  return bytes;
}

// Nothing when the bytes can be those of a settings file at all, else why not.
std::optional<QString> implausible(const QByteArray& bytes) {
  if (bytes.isEmpty()) return QStringLiteral("it is empty");
  if (bytes.size() > LargestFile) return QStringLiteral("it is too large to be a settings file");
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError() || bytes.contains('\0')) return QStringLiteral("it is not a text file");
  return std::nullopt;
}

std::variant<PanelSettings, QString> parse(const QByteArray& bytes, const SettingsLimits& limits) {
  // QSettings reads only files: the bytes already checked go to a scratch copy of their own,
  // so what is read is exactly what was checked, however the file changes meanwhile.
  const QTemporaryDir scratch;
  if (!scratch.isValid()) return scratch.errorString();
  const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
  QFile out(copy);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
    return out.errorString();
  out.close();

  const QSettings ini(copy, QSettings::IniFormat);
  if (ini.status() != QSettings::NoError) return QStringLiteral("it is not a settings file");
  if (!ini.contains(VersionKey))
    return QStringLiteral("it has no format version, so it is not a settings file of this program");
  Reader read(ini);
  const int version = read.number(VersionKey, {1, std::numeric_limits<int>::max()});
  if (!read.ok()) return read.problem();
  if (version > SettingsFormatVersion)
    return QStringLiteral("it was written by a newer version of the program (format %1; this one reads format %2)")
        .arg(version)
        .arg(SettingsFormatVersion);
  const PanelSettings settings = readAll(read, limits);
  if (!read.ok()) return read.problem();
  return settings;
}

}  // namespace

SettingsLimits rowLimits() {
  SettingsLimits limits;
  for (const SettingRow& row : settings::settingRows()) limits.ranges.push_back(row.range);
  return limits;
}

std::optional<QString> writeSettingsFile(const QString& path, const PanelSettings& settings) {
  const auto failed = [&path](const QString& why) {
    return QStringLiteral("The settings could not be saved to \"%1\": %2.").arg(shown(path), why);
  };
  if (const auto problem = desktop::replaceFileWhole(path, settingsText(settings)))
    return failed(*problem);
  return std::nullopt;
}

std::variant<PanelSettings, QString> readSettingsText(const QByteArray& bytes,
                                                      const SettingsLimits& limits) {
  if (const auto problem = implausible(bytes)) return *problem;
  return parse(bytes, limits);
}

std::variant<PanelSettings, QString> readSettingsFile(const QString& path,
                                                      const SettingsLimits& limits) {
  const auto refused = [&path](const QString& why) {
    return QStringLiteral("The settings could not be loaded from \"%1\": %2.").arg(shown(path), why);
  };
  const auto bytes = fileBytes(path);
  if (const QString* problem = std::get_if<QString>(&bytes)) return refused(*problem);
  auto settings = readSettingsText(std::get<QByteArray>(bytes), limits);
  if (const QString* problem = std::get_if<QString>(&settings)) return refused(*problem);
  return settings;
}
