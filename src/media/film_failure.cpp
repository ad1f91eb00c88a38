#include "media/film_failure.h"

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>

namespace media {

QString libavReason(int error, const QString& doing) {
  // A write past the file size limit fails like one onto a full disk.
  if (error == AVERROR(ENOSPC) || error == AVERROR(EFBIG) || error == AVERROR(EDQUOT))
    return QStringLiteral("the disk is full");
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return QStringLiteral("%1 (%2)").arg(doing, QString::fromLocal8Bit(text));
}

int checked(int error, const QString& doing) {
  if (error < 0) throw FilmFailure(libavReason(error, doing));
  return error;
}

}  // namespace media
