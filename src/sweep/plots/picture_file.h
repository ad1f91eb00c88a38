#pragma once

#include <QPainter>
#include <QSize>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sweep {

using Painting = std::function<void(QPainter& painter, const QRectF& area)>;

// Paints the picture twice, into STEM.png and STEM.svg. Null when both are written.
std::optional<std::string> savePicture(const std::filesystem::path& stem, QSize size,
                                       const Painting& paint);

}  // namespace sweep
