// Commands that act on many agents at once: headings, speeds, the two scripted sequences,
// and whom each live agent seeks.

#include "sim/scripted_sequences.h"
#include "sim/seek_targets.h"
#include "sim/velocity_commands.h"
#include "sim/world.h"
#include "sound/float_to_str.h"
#include "settings/settings_model.h"
#include "ui/main_window.h"
#include "ui/panel/settings_view.h"

using swarm::world;

namespace {

// Slider units: ten-thousandths of a radian and thousandths of a pixel per step.
constexpr swarm::Extended RadiansPerPosition = 0.0001L;
// Slider position 2500 thus means 2.5 pixels per step.
constexpr swarm::Extended SpeedPerPosition = 0.001L;

}  // namespace

void TForm1::ButtonEqualizeSpeedRandomizeDirectionClick() {
  swarm::equalizeSpeedRandomizeDirection();
}

// Runs on a change of the slider's value and gives one heading to all agents: position 15708
// becomes 1.5708 radians. The count is raised before it is shown, so EditDirX includes this
// change. The agents receive the extended value; only the text in the box is rounded to double.
void TForm1::TrackBarSetDirectionChange() {
  world.headingChangeCount += 1;
  EditDirX->setText(QString::number(world.headingChangeCount));
  const swarm::Extended theta = TrackBarSetDirection->value() * RadiansPerPosition;
  swarm::setAllHeadings(theta);
  EditSetDirection->setText(swarm::floatToStr(static_cast<double>(theta)));
}

void TForm1::TrackBarSetVelocityChange() {
  world.speedChangeCount += 1;
  EditVelX->setText(QString::number(world.speedChangeCount));
  const swarm::Extended v = TrackBarSetVelocity->value() * SpeedPerPosition;
  swarm::setAllSpeeds(v);
  EditSetVelocity->setText(swarm::floatToStr(static_cast<double>(v)));
}

// A click on the read-out starts a scripted sequence; it does not apply the number shown in the
// box.
void TForm1::EditSetDirectionClick() { swarm::playSequence(swarm::Sequence::DirectionSweep); }

void TForm1::EditSetVelocityClick() { swarm::playSequence(swarm::Sequence::SpeedSteps); }

void TForm1::ButtonFollowRandomAgentClick() { swarm::seekRandomAgents(); }

void TForm1::ButtonFollowNextClick() { swarm::seekNextAgents(); }

void TForm1::ButtonFollowThreeClick() { swarm::seekThreeLeaders(); }

void TForm1::ButtonFollow139HierarchyClick() { swarm::seekHierarchy(); }

// Unlike the slider handlers above, this one leaves the world alone and hands the group to the
// settings view.
void TForm1::RadioGroupAgent0FollowsClick() { settingsView_->takeFrom(RadioGroupAgent0Follows); }
