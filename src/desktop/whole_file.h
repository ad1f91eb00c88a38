#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace desktop {

// Puts `bytes` at `path` in one step: until every byte is on the disk the file that was there
// stays as it was, and after a failure nothing part-written is left beside it. The reason for
// a failure, or nothing.
std::optional<QString> replaceFileWhole(const QString& path, const QByteArray& bytes);

}  // namespace desktop
