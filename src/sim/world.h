#pragma once

#include <cstdint>
#include <vector>

#include "sim/agent_capacity.h"
#include "sim/types.h"

namespace swarm {

struct Agent {
  Extended prevX = 0;
  Extended prevY = 0;
  Extended x = 0;
  Extended y = 0;
  Extended z = 0;  // depth; moves only in the red/cyan 3D view
  Extended dx = 0;
  Extended dy = 0;
  Extended dz = 0;  // steering never changes it
  TPoint triangle[3] = {};      // tip, then the two rear corners, as last drawn
  TPoint cyanTriangle[3] = {};  // the second eye's triangle of the 3D view, as last drawn
  TPoint box[5] = {};           // four drawn corners; the fifth stays (0, 0)
  TColor color = 0;
  std::int32_t who = 0;
  std::int32_t target = 0;  // the agent this one seeks under rule 6
};

// The whole simulation state. There is exactly one, `world`; every part of the program reads
// and assigns its fields directly, on the one user-interface thread.
// Every record, agentCapacity() of them; the live agents are the first `population`.
using AgentRecords = std::vector<Agent>;

struct World {
  AgentRecords agents = AgentRecords(agentCapacity());
  Agent body1;  // the massive bodies of the gravitation rules; only x and y serve
  Agent body2;

  // Parameters set by the control panel.
  int population = 300;
  int rule = 2;
  int sightRadius = 200;
  int independence = 300;
  Extended gravityConstant = 0.0L;  // stays 0 until the Independence slider first changes
  int variance = 0;
  int agentSize = 10;
  int depth3d = 150;
  int simDelay = 0;
  int worldWidth = 900;
  int worldHeight = 900;
  int colorRange = 1000;
  bool anaglyph = false;
  bool obstaclesEnabled = false;
  bool agent0SeeksCursor = false;

  // Run state, counters and the shared results of the queries and the steering.
  bool stopped = true;
  int iteration = 0;
  int currentAgent = 0;
  int neighborCount = 0;
  int maxNeighbors = 0;
  int nearestIndex = 0;
  int nearestDistance = 0;
  double steerX = 0.0;
  double steerY = 0.0;
  double blendX = 0.0;
  double blendY = 0.0;

  // How deep the run commands have gone. Clicks arrive between agents, so a Run or Step
  // during a run would otherwise stack one more loop or step per click: at most one run loop
  // is active, and a Step during a step starts that step over instead of nesting another.
  int activeRunLoops = 0;
  int activeSteps = 0;
  bool stepRestartPending = false;

  // The point that the cursor rules seek or flee.
  int cursorX = 0;
  int cursorY = 0;
  int cursorZ = 0;
  bool cursorFixed = false;

  // Drawing and colour.
  int agentShape = 0;  // 0 pointing triangle, 1 static square box, 2 line segment
  TColor drawColor = 0xFFFFFF;
  TColor lastColor = 0xFFFFFF;
  TColor backgroundColor = 0x000000;
  TColor chosenColor = 0xFFFFFF;
  TColor cyanColor = 0xFFFF00;

  // Sound.
  bool soundOn = true;
  bool oneVoice = false;
  int keyboard = 1;
  int instrument1 = 10;
  int instrument2 = 4;
  int midiDevice = 0;
  int voicedAgent1 = 0;
  int voicedAgent2 = 15;

  // Pointer gestures, obstacles, the heading and speed sliders, population history and drift
  // mode.
  int pointedAgent = 0;
  int obstacleCounter = 0;
  int headingChangeCount = 0;  // change events of the Set Direction slider so far
  int speedChangeCount = 0;    // change events of the Set Velocity slider so far
  int previousPopulation = 100;
  bool driftOn = false;
};

extern World world;

// Builds all agentCapacity() records at start-up, drawing each one.
void createPopulation();

// New positions and velocities for the live agents and a fresh start of the counters.
void randomizeAll();

}  // namespace swarm
