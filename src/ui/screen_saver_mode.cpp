#include "ui/screen_saver_mode.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QWindow>
#include <cmath>

#include "desktop/foreign_window.h"
#include "sim/world.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "ui/shared_canvas_presenter.h"
#include "ui/unattended_running.h"

namespace {

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

ScreenSaverMode::ScreenSaverMode(TForm1& form, desktop::ForeignWindow& host)
    : form_(form), host_(host) {
  form_.GroupBoxControls->hide();
  form_.unattended().leavePointerAlone();
  // The screen saver's own window takes the input: the server passes it through ours, and
  // nothing that still arrives from the toolkit reaches the window's handlers.
  form_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                       Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
  form_.setWindowState(Qt::WindowNoState);
  form_.setMinimumSize(0, 0);
  qApp->installEventFilter(this);
  host_.onResized([this](QSize size) { form_.resize(logical(size)); });
  host_.onDestroyed([this] { hostDestroyed(); });
}

ScreenSaverMode::~ScreenSaverMode() {
  qApp->removeEventFilter(this);
  host_.onResized(nullptr);
  host_.onDestroyed(nullptr);
}

QSize ScreenSaverMode::logical(QSize devicePixels) const {
  const qreal ratio = form_.devicePixelRatioF();
  return QSize(std::max(1, int(std::lround(devicePixels.width() / ratio))),
               std::max(1, int(std::lround(devicePixels.height() / ratio))));
}

// The window takes the host's size once shown, when the world follows it, and the agents are
// placed afresh inside: placed on the monitor's size, most would start outside a small preview.
void ScreenSaverMode::show() {
  form_.winId();
  form_.windowHandle()->setParent(QWindow::fromWinId(host_.id()));
  form_.move(0, 0);
  form_.show();
  presentFramesDirectly();
  form_.resize(logical(host_.size()));
  form_.ButtonResetClick();
}

// A screen saver runs for hours: its frames go to the window from the memory they are drawn
// in, where the server shares it, rather than through a copy into the toolkit's image.
void ScreenSaverMode::presentFramesDirectly() {
  CanvasWidget& canvas = *form_.PaintBox1;
  if (canvas.pos() != QPoint(0, 0)) return;  // the window's pixels and the canvas's must align
  if (auto presenter = SharedCanvasPresenter::forWindow(static_cast<std::uint32_t>(form_.winId())))
    canvas.presentThrough(std::move(presenter));
}

void ScreenSaverMode::end() {
  ended_ = true;
  form_.Exit2Click();
  QCoreApplication::exit(0);
}

// The server has destroyed our window with its parent. What the toolkit still says about the
// window it can no longer reach is expected, not a fault worth showing the screen saver's log.
void ScreenSaverMode::hostDestroyed() {
  QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb.warning=false"));
  end();
}

// Frames put straight on the window pass the toolkit's image by: where the window is shown
// afresh, the toolkit must paint all of the canvas, not show what it holds of it.
bool ScreenSaverMode::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == form_.windowHandle()) form_.PaintBox1->update();
  return isInput(event->type());
}
