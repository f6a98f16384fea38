// A plain Bullet world for the physics benchmark's baseline: the same static boxes and
// vehicles as the engine's world, built and stepped with the library alone, so the cost
// of our layer (syncing, wheels, callbacks, behaviours) can be read off against it.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace nw {

struct RawBulletWorld;

struct RawBulletLayout {
    std::vector<Vec3> boxPositions;  // static boxes of boxSize
    Vec3 boxSize{2, 2, 2};
    float groundSize = 1000;
    std::vector<Vec3> carPositions;  // cars facing +Z, 4.2 x 1.4 x 1.8 m, 1200 kg
};

std::unique_ptr<RawBulletWorld, void (*)(RawBulletWorld*)> makeRawBulletWorld(
    const RawBulletLayout& layout);
// One fixed step: every car at full throttle, then the library's step.
void stepRawBulletWorld(RawBulletWorld& world, float dt);
// Where car `i` is now.
Vec3 rawBulletCarPosition(const RawBulletWorld& world, int i);

}  // namespace nw
