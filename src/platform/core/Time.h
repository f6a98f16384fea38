// Game time as behaviours read it: scaled and unscaled frame time, the scaled clock and
// the time scale, all from the running engine.
#pragma once

namespace nw::Time {

// Unscaled frame time (capped at 1/3 s) times the time scale; the fixed step inside
// fixedUpdate and physics callbacks.
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
// Scaled game clock since the program started.
float time();
double timeAsDouble();
float unscaledTime();
float timeScale();
void setTimeScale(float scale);
long frameCount();

}  // namespace nw::Time
