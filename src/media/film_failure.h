#pragma once

#include <QString>
#include <stdexcept>

namespace media {

// Why a film cannot be made, as a clause a message can end with. Thrown inside the module
// only; FilmWriter hands the reason out as a value.
class FilmFailure : public std::runtime_error {
 public:
  explicit FilmFailure(const QString& reason)
      : std::runtime_error(reason.toStdString()), reason_(reason) {}
  const QString& reason() const { return reason_; }

 private:
  QString reason_;
};

// The reason for a libav error code: a full disk said plainly, anything else as the library
// words it, after `doing` ("the video could not be encoded").
QString libavReason(int error, const QString& doing);

// Throws the reason for `error` when it is one (negative); passes anything else through.
int checked(int error, const QString& doing);

}  // namespace media
