#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>

// Where a picture went, or why it could not be kept (then `path` is empty).
struct PictureResult {
  QString path;
  QString problem;
};

// Writes `picture` as a PNG in `folder` (made when missing) under the fresh name that the
// moment `at` gives; the whole file appears at once or not at all, and never in place of
// another.
PictureResult writePicture(const QImage& picture, const QString& folder, const QDateTime& at);

// Keeps pictures without holding up the swarm: encoding a full screen as PNG takes longer
// than many frames, so it runs on a thread of its own, one picture after the other, and the
// result comes back on the window's thread. Destroying the writer waits for what is under
// way, so a picture asked for just before the program ends is still kept whole.
class PictureWriter : public QObject {
  Q_OBJECT
 public:
  explicit PictureWriter(QObject* parent = nullptr);
  ~PictureWriter() override;

  // `picture` is the writer's own copy; `onDone` runs on this object's thread.
  void save(QImage picture, const QString& folder, const QDateTime& at);

  std::function<void(const PictureResult&)> onDone;

 private:
  QThreadPool pool_;
};
