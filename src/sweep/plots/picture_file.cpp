/*
 * Runs one painting function over the same area on an image and then on an SVG generator. The
 * first failure ends the work, so a PNG may be left without its SVG.
 */
#include "sweep/plots/picture_file.h"

#include <QImage>
#include <QSvgGenerator>

namespace sweep {
namespace {

QString named(const std::filesystem::path& stem, const char* extension) {
  return QString::fromStdString(stem.string() + extension);
}

}  // namespace

std::optional<std::string> savePicture(const std::filesystem::path& stem, QSize size,
                                       const Painting& paint) {
  const QRectF area(QPointF(0, 0), QSizeF(size));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    // The block ends the painter before the image is saved, so that all drawing has reached it.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, area);
  }
  if (!image.save(named(stem, ".png"), "PNG")) return "cannot write " + stem.string() + ".png";

  QSvgGenerator svg;
  svg.setFileName(named(stem, ".svg"));
  svg.setSize(size);
  svg.setViewBox(area);
  QPainter painter;
  if (!painter.begin(&svg)) return "cannot write " + stem.string() + ".svg";
  // The image was filled white beforehand; the SVG needs its background painted.
  painter.fillRect(area, Qt::white);
  paint(painter, area);
  painter.end();
  return std::nullopt;
}

}  // namespace sweep
