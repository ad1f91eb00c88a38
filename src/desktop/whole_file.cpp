#include "desktop/whole_file.h"

#include <QSaveFile>

namespace desktop {

// Unbuffered, so that a write the disk takes only in part is seen at once: buffered, the last
// part goes out at the commit, and a disk that fills up then went unnoticed and left a file
// cut short in place of the old one.
std::optional<QString> replaceFileWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    const QString why = file.error() != QFileDevice::NoError
                            ? file.errorString()
                            : QStringLiteral("the disk took only part of it (is it full?)");
    file.cancelWriting();
    return why;
  }
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

}  // namespace desktop
