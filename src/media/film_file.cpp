#include "media/film_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "media/film_failure.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace media {
namespace {

QString folderOf(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// Made (empty) by Qt under a fresh hidden name, so that two films never share one.
QString newTemporaryFile(const QString& path) {
  const QFileInfo film(path);
  if (!film.absoluteDir().exists())
    throw FilmFailure(QStringLiteral("the folder %1 does not exist").arg(folderOf(path)));
  QTemporaryFile file(film.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(film.fileName())));
  file.setAutoRemove(false);
  if (!file.open())
    throw FilmFailure(QStringLiteral("the folder %1 cannot be written to (%2)")
                          .arg(folderOf(path), file.errorString()));
  return file.fileName();
}

// Named as a file outright, so that a colon in the name is never taken for a protocol.
QByteArray urlOf(const QString& path) { return "file:" + QFile::encodeName(path); }

const QString Writing = QStringLiteral("the film could not be written");

// A temporary file is the owner's alone; the film gets what any new file of the user's gets.
void giveUsualPermissions(const QString& path) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
}

}  // namespace

FilmFile::FilmFile(const QString& path, const FilmFormat& format)
    : path_(QFileInfo(path).absoluteFilePath()), format_(format) {
  temporaryPath_ = newTemporaryFile(path_);
  const QByteArray url = urlOf(temporaryPath_);
  if (avformat_alloc_output_context2(&muxer_, nullptr, format.muxer, url.constData()) < 0 || !muxer_) {
    QFile::remove(temporaryPath_);
    throw FilmFailure(QStringLiteral("this system's FFmpeg libraries cannot write %1 files")
                          .arg(QLatin1String(format.muxer)));
  }
}

FilmFile::~FilmFile() { discard(); }

bool FilmFile::wantsGlobalHeaders() const { return muxer_->oformat->flags & AVFMT_GLOBALHEADER; }

int FilmFile::addStream(const AVCodecContext& encoder) {
  AVStream* stream = avformat_new_stream(muxer_, nullptr);
  if (!stream) throw FilmFailure(QStringLiteral("out of memory"));
  checked(avcodec_parameters_from_context(stream->codecpar, &encoder), QStringLiteral("out of memory"));
  stream->time_base = encoder.time_base;
  return stream->index;
}

void FilmFile::writeHeader() {
  checked(avio_open(&muxer_->pb, muxer_->url, AVIO_FLAG_WRITE), Writing);
  AVDictionary* options = nullptr;
  // Players and browsers can start an MP4 before it has all come in only with its index first.
  if (format_.container == Container::Mp4) av_dict_set(&options, "movflags", "+faststart", 0);
  const int written = avformat_write_header(muxer_, &options);
  av_dict_free(&options);
  checked(written, Writing);
}

void FilmFile::write(AVPacket& packet, int stream, AVRational timeBase) {
  packet.stream_index = stream;
  av_packet_rescale_ts(&packet, timeBase, muxer_->streams[stream]->time_base);
  checked(av_interleaved_write_frame(muxer_, &packet), Writing);
}

void FilmFile::keep() {
  checked(av_write_trailer(muxer_), Writing);
  checked(avio_closep(&muxer_->pb), Writing);
  giveUsualPermissions(temporaryPath_);
  if (std::rename(QFile::encodeName(temporaryPath_).constData(), QFile::encodeName(path_).constData()) != 0)
    throw FilmFailure(QStringLiteral("the film could not be named %1 (%2)")
                          .arg(QDir::toNativeSeparators(path_), QString::fromLocal8Bit(std::strerror(errno))));
  kept_ = true;
}

void FilmFile::discard() {
  close();
  if (!kept_) QFile::remove(temporaryPath_);
}

void FilmFile::close() {
  if (!muxer_) return;
  if (muxer_->pb) avio_closep(&muxer_->pb);
  avformat_free_context(muxer_);
  muxer_ = nullptr;
}

}  // namespace media
