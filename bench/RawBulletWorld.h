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
    std::vector<Vec3> carPositions;  // the default CarSpec's car, facing +Z, on the ground
};

std::unique_ptr<RawBulletWorld, void (*)(RawBulletWorld*)> makeRawBulletWorld(
    const RawBulletLayout& layout);
// One fixed step: every car at full throttle, driven as the engine's car is, then the
// library's step.
void stepRawBulletWorld(RawBulletWorld& world, float dt);
// Where car `i` is now, and how fast it goes (metres per second).
Vec3 rawBulletCarPosition(const RawBulletWorld& world, int i);
float rawBulletCarSpeed(const RawBulletWorld& world, int i);
// Contact manifolds holding contacts: 0 while every chassis rides on its wheels.
int rawBulletContactManifolds(RawBulletWorld& world);

}  // namespace nw
