#pragma once

#include <QString>

#include "media/film_format.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

struct AVFormatContext;

namespace media {

// The container being written: a hidden temporary file beside the film's name, which takes
// that name only once it is whole. Until then nothing is under the name; a film that is not
// kept leaves nothing behind at all.
class FilmFile {
 public:
  // Throws the reason the folder cannot take the film.
  FilmFile(const QString& path, const FilmFormat& format);
  ~FilmFile();  // a film not kept: its temporary file goes
  FilmFile(const FilmFile&) = delete;
  FilmFile& operator=(const FilmFile&) = delete;

  // Whether the encoders must put their set-up data in the header rather than the stream.
  bool wantsGlobalHeaders() const;
  // A stream for what `encoder` (open) makes; its number.
  int addStream(const AVCodecContext& encoder);
  // Starts the file once every stream is there.
  void writeHeader();
  // Writes an encoded packet of `stream`, its times in `timeBase`, in time order with the others.
  void write(AVPacket& packet, int stream, AVRational timeBase);
  // Ends the file (the index, for MP4 moved to the front) and puts it under the film's name.
  void keep();
  // Gives the film up: its temporary file goes at once.
  void discard();

  const QString& temporaryPath() const { return temporaryPath_; }

 private:
  void close();

  const QString path_;
  const FilmFormat format_;
  QString temporaryPath_;
  AVFormatContext* muxer_ = nullptr;
  bool kept_ = false;
};

}  // namespace media
