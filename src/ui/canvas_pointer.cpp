// The mouse on the canvas: the cursor target, the voiced agents, the chosen colour, the
// obstacles and the probe, each chosen by the exact shift value of the press.

#include <string>

#include "settings/settings_model.h"
#include "sim/pointer_commands.h"
#include "sim/steering.h"
#include "sim/world.h"
#include "sound/float_to_str.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "ui/shift_state.h"

using swarm::world;

namespace {

// The probe shows values rounded to double, as every read-out does.
void showReal(QLineEdit* edit, swarm::Extended value) {
  edit->setText(swarm::floatToStr(static_cast<double>(value)));
}

void setObstacle(int index, const char* value, int to) {
  settings::model().set(std::string(settings::obstacleShape(index).section) + '/' + value, to);
}

// The click lands 15 pixels inside the obstacle's top-left corner; the shapes keep their sizes.
void placeObstacle(int x, int y) {
  const int turn = swarm::takeObstacleTurn();
  if (turn == swarm::HideObstaclesTurn) {
    for (int i = 0; i < settings::ObstacleCount; ++i) setObstacle(i, "visible", 0);
    return;
  }
  setObstacle(turn, "left", x - 15);
  setObstacle(turn, "top", y - 15);
  setObstacle(turn, "visible", 1);
}

// A Shift+click chooses a voiced agent in the world itself; the settings keep up with it.
void selectVoicedAgent(int x, int y) {
  swarm::selectVoicedAgent(x, y);
  settings::SettingsModel& model = settings::model();
  model.take(settings::rowNumber("voiced_agents/first"), world.voicedAgent1);
  model.take(settings::rowNumber("voiced_agents/second"), world.voicedAgent2);
}

void showProbe(ControlPanel& panel, int x, int y) {
  const swarm::Agent& agent = swarm::probeAgent(x, y);
  panel.EditWho->setText(QString::number(agent.who));
  showReal(panel.EditDX, agent.dx);
  showReal(panel.EditDY, agent.dy);
  showReal(panel.EditDir, swarm::heading(agent));
  showReal(panel.EditVel, swarm::speed(agent));
}

}  // namespace

void TForm1::connectCanvasHandlers() {
  PaintBox1->onMouseDown = [this](std::uint16_t shift, int x, int y) {
    PaintBox1MouseDown(shift, x, y);
  };
  PaintBox1->onMouseMove = [this](int x, int y) { PaintBox1MouseMove(x, y); };
}

// Any other value, a second button, a second modifier or a double click among them, runs
// nothing.
void TForm1::PaintBox1MouseDown(std::uint16_t shift, int x, int y) {
  switch (shift) {
    case ssLeft: swarm::toggleCursorFix(x, y); break;
    case ssShift | ssLeft: selectVoicedAgent(x, y); break;
    case ssAlt | ssLeft: swarm::assignChosenColor(x, y); break;
    case ssCtrl | ssLeft: placeObstacle(x, y); break;
    case ssShift | ssMiddle: showProbe(*this, x, y); break;
    default: break;
  }
}

void TForm1::PaintBox1MouseMove(int x, int y) { swarm::followPointer(x, y); }
