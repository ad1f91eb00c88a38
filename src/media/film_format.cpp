/*
 * Looks up a film's name in one table of endings; the same table supplies the list for messages,
 * so a row added there reaches both.
 */
#include "media/film_format.h"

#include <QStringList>
#include <array>

namespace media {
namespace {

struct Extension {
  const char* suffix;
  FilmFormat format;
};

const std::array<Extension, 3> Extensions = {{
    {".mp4", {Container::Mp4, "mp4", "libx264", "aac"}},
    {".mkv", {Container::Matroska, "matroska", "libx264", "aac"}},
    {".webm", {Container::WebM, "webm", "libvpx-vp9", "libopus"}},
}};

}  // namespace

std::optional<FilmFormat> filmFormatFor(const QString& path) {
  for (const Extension& extension : Extensions)
    if (path.endsWith(QLatin1String(extension.suffix), Qt::CaseInsensitive))
      return extension.format;
  return std::nullopt;
}

QString knownFilmExtensions() {
  QStringList suffixes;
  for (const Extension& extension : Extensions) suffixes << QLatin1String(extension.suffix);
  // Taken off so that it can follow "or" instead of a comma; takeLast needs at least one row in
  // the table.
  const QString last = suffixes.takeLast();
  return suffixes.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

}  // namespace media
