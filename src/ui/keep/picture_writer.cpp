/*
 * Encodes a picture as PNG in memory, then stores the bytes under a fresh name. PictureWriter does
 * this on its pool's single thread and queues the result to its own thread, where onDone is
 * called.
 */
#include "ui/keep/picture_writer.h"

#include <QDir>
#include <QImageWriter>
#include <QBuffer>

#include "desktop/user_files.h"
#include "desktop/whole_file.h"

PictureResult writePicture(const QImage& picture, const QString& folder, const QDateTime& at) {
  const auto failed = [&folder](const QString& why) {
    return PictureResult{{}, QStringLiteral("The picture could not be saved in %1: %2")
                                 .arg(QDir::toNativeSeparators(folder), why)};
  };
  if (!QDir().mkpath(folder)) return failed(QStringLiteral("the folder cannot be made"));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // An encoding failure returns here, before a file name is chosen or anything but the folder is
  // made.
  if (!writer.write(picture)) return failed(writer.errorString());
  const QString path = desktop::freshTimestampedPath(folder, QStringLiteral("png"), at);
  if (const auto problem = desktop::replaceFileWhole(path, png)) return failed(*problem);
  return {path, {}};
}

PictureWriter::PictureWriter(QObject* parent) : QObject(parent) {
  pool_.setMaxThreadCount(1);  // one after the other: each takes the next free name
  pool_.setThreadPriority(QThread::LowPriority);
}

// Tasks use this object, so they must end first. A result still queued by then is dropped with the
// object, without a call of onDone.
PictureWriter::~PictureWriter() { pool_.waitForDone(); }

void PictureWriter::save(QImage picture, const QString& folder, const QDateTime& at) {
  pool_.start([this, picture = std::move(picture), folder, at] {
    const PictureResult result = writePicture(picture, folder, at);
    QMetaObject::invokeMethod(
        this, [this, result] { if (onDone) onDone(result); }, Qt::QueuedConnection);
  });
}
