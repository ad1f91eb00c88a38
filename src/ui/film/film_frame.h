#pragma once

#include <QImage>

class CanvasWidget;
struct ControlPanel;

// The canvas as the window shows it, with the panel's obstacles over the drawing and without
// the panel: what a film keeps of each frame. Without an obstacle in sight it is the canvas's
// own image, not a copy.
QImage filmFrame(const CanvasWidget& surface, const ControlPanel& panel);
