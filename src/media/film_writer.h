#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "media/film_format.h"
#include "media/film_plan.h"
#include "media/frame_queue.h"

namespace media {

class FilmEncoding;

// Makes a film of frames and timed MIDI notes: the frames go through a bounded queue to an
// encoding thread (libavcodec adds threads of its own), the melody is synthesised offline as
// the frames are encoded, and the file appears under its name only once it is whole. Frames
// come from one thread; notes from any. finish waits for the encoder and, for an MP4, moves
// the index to the front by writing the file once more: seconds for a long film.
class FilmWriter {
 public:
  // Opens the encoders and a temporary file beside `plan.path` (same folder, hidden name); on
  // failure the reason, one line a message can end with: an unknown format, a folder that
  // does not exist or cannot be written to, an encoder this system lacks, a plan out of range.
  static std::variant<std::unique_ptr<FilmWriter>, QString> open(const FilmPlan& plan);
  // Not finished: stops the encoding, removes the temporary file, writes nothing under the name.
  ~FilmWriter();
  FilmWriter(const FilmWriter&) = delete;
  FilmWriter& operator=(const FilmWriter&) = delete;

  // Frame number `index` is shown at index / fps seconds. Indices increase; a gap repeats the
  // previous frame (black before the first) so that the frame rate stays constant. A frame of
  // another pixel size than the film's (a high-density screen's, say) is scaled to it on the
  // encoding thread; one of another format than RGB32 is converted. The writer has its own
  // copy before this returns. False, counted as dropped, when the frame is not taken: the
  // queue is full and frames are dropped, the index does not increase, the writer has failed
  // or finished.
  bool addFrame(const QImage& frame, std::int64_t index);
  // A MIDI short message (status in the low byte) at film time `microseconds`, from any
  // thread. Times never go back.
  void addNote(std::int64_t microseconds, std::uint32_t word);
  std::int64_t droppedFrames() const { return dropped_; }
  std::int64_t framesWritten() const { return written_; }  // including repeats

  // Encodes what is queued, synthesises the sound up to the end of the last frame, ends the
  // file (an MP4 with its index at the front) and puts it under its name, in place of any file
  // there. On any failure (a full disk, say) nothing stays under the name nor beside it, and
  // the reason comes back. Calling it again gives the same answer.
  std::optional<QString> finish();

 private:
  FilmWriter(const FilmPlan& plan, std::unique_ptr<FilmEncoding> encoding);
  static std::variant<std::unique_ptr<FilmWriter>, QString> openHere(const FilmPlan& plan);
  QImage copyOf(const QImage& frame);
  void encodeQueuedFrames();  // the encoding thread
  void failWith(const QString& reason);
  std::optional<QString> failure();

  const FilmPlan plan_;
  std::unique_ptr<FilmEncoding> encoding_;
  FrameQueue queue_;
  std::atomic<std::int64_t> dropped_ = 0;
  std::atomic<std::int64_t> written_ = 0;
  std::int64_t lastIndex_ = -1;  // the caller's side
  std::optional<std::optional<QString>> finished_;

  std::mutex failureMutex_;
  std::optional<QString> failure_;

  std::thread encoder_;
};

}  // namespace media
