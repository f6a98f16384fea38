// Game-facing time reads from the running engine.
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace nw::Time {
// Passes every read, and the time-scale write, to the engine that is current at the moment of the
// call, keeping nothing here.
float deltaTime() {
    return Engine::current().deltaTime();
}
float unscaledDeltaTime() {
    return Engine::current().unscaledDeltaTime();
}
float fixedDeltaTime() {
    return Engine::current().fixedDeltaTime();
}
float time() {
    return static_cast<float>(Engine::current().time());
}
// Keeps the precision that time() loses: a float clock near 65536 s moves in steps of 1/128 s.
double timeAsDouble() {
    return Engine::current().time();
}
float unscaledTime() {
    return static_cast<float>(Engine::current().unscaledTime());
}
float timeScale() {
    return Engine::current().timeScale();
}
void setTimeScale(float scale) {
    Engine::current().setTimeScale(scale);
}
long frameCount() {
    return Engine::current().frameCount();
}
}  // namespace nw::Time
