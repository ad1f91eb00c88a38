#pragma once

#include <QImage>

class TForm1;

// The canvas as the window shows it, with the obstacles over the drawing and without the
// panel: what a film keeps of each frame. Without an obstacle in sight it is the canvas's own
// image, not a copy.
QImage filmFrame(TForm1& window);
