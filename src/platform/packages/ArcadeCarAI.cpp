// Node following for the arcade driver. Braking is planned: the speed allowed now is the
// one from which the car can still slow to the next node's speed within the distance left.
#include "platform/packages/ArcadeCarAI.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/DriverMarkers.h"
#include "platform/packages/DriverSteering.h"

namespace nw {

namespace {

constexpr float kStuckSpeed = 3;  // km/h
constexpr float kStuckSeconds = 2.5f;
constexpr float kReverseSeconds = 1.5f;

Transform* nextOf(const Transform& node) {
    const DriveNode* n = node.gameObject().getComponent<DriveNode>();
    return n ? n->nextDriveNode() : nullptr;
}

bool brakesAt(const Transform& node) {
    const DriveNode* n = node.gameObject().getComponent<DriveNode>();
    return n && n->brakeAtDriveNode();
}

}  // namespace

void ArcadeCarAI::awake() {
    car_ = getComponent<ArcadeCar>();
    if (car_) car_->controlMode = ArcadeControl::Driver;
}

void ArcadeCarAI::start() {
    legStart_ = transform().position();
}

void ArcadeCarAI::onEnable() {
    // Switched on again somewhere else (traffic that glided there): the leg starts here.
    legStart_ = transform().position();
    if (car_) car_->brake = false;
}

void ArcadeCarAI::onDisable() {
    if (!car_) return;
    car_->accel = 0;
    car_->steer = 0;
    car_->brake = true;
}

float ArcadeCarAI::speedAt(Vec3 from, const Transform& node, const Transform* next,
                           float top) const {
    // The end of an open chain is reached standing.
    float v =
        next ? std::min(top, bendSpeed(from, node.position(), next->position(), cornerGrip)) : 0.0f;
    if (brakesAt(node)) v = std::min(v, brakeSpeed);
    return v;
}

void ArcadeCarAI::fixedUpdate() {
    ArcadeCar* car = car_.get();
    if (!car) return;
    float dt = Time::fixedDeltaTime();
    Vec3 pos = transform().position();

    Transform* node = currentNode.get();
    for (int guard = 0; node && guard < 8; ++guard) {
        float d = flatDistance(pos, node->position());
        bool overshot = passedNode(pos, legStart_, node->position()) && d < reachDistance * 3;
        if (d > reachDistance && !overshot) break;
        legStart_ = node->position();
        ++nodesPassed;
        node = nextOf(*node);
        currentNode = node;
    }
    if (!node) {
        finished_ = nodesPassed > 0;
        wanted_ = 0;
        // The pedal while rolling (at a standstill it would reverse), then the handbrake.
        bool rolling = car->speed > 2;
        car->accel = rolling ? -1.0f : 0.0f;
        car->steer = 0;
        car->brake = !rolling;
        return;
    }
    finished_ = false;
    car->brake = false;

    const CarSetting& s = car->carSetting;
    Transform* next = nextOf(*node);
    Vec3 target = node->position();
    float d = flatDistance(pos, target);
    if (next) target = lerp(target, next->position(), 0.5f * Mathf::clamp01(1 - d / lookAhead));
    float err = headingError(transform(), target);
    float limit = std::max(s.LimitForwardSpeed, 1.0f);
    float maxAngle = Mathf::lerp(s.maxSteerAngle, s.highSpeedSteerAngle, car->speed / limit);
    float steer = std::clamp(err / std::max(maxAngle, 1.0f), -1.0f, 1.0f);

    // The slowest of: the top speed, and what still lets the car slow in time to this
    // node's speed and to the one after it.
    float top = topSpeed > 0 ? topSpeed : 0.9f * limit;
    float atNode = speedAt(legStart_, *node, next, top);
    float wanted = std::min(top, brakingStartSpeed(atNode, d - reachDistance, deceleration));
    if (next) {
        float atNext = speedAt(node->position(), *next, nextOf(*next), top);
        float toNext = d + flatDistance(node->position(), next->position()) - reachDistance;
        wanted = std::min(wanted, brakingStartSpeed(atNext, toNext, deceleration));
    }
    // Slow enough to curve onto the node instead of circling round it.
    wanted = std::min(wanted,
                      std::max(aimSpeed(flatDistance(pos, target), err, cornerGrip), crawlSpeed));
    if (holdSpeed >= 0) {
        wanted = std::min(wanted, holdSpeed);
        // Held at a stop: on the brakes, so the pedal's reverse never creeps it backwards.
        if (holdSpeed == 0 && car->speed < 2) {
            wanted_ = 0;
            stuckTime_ = reverseTime_ = 0;
            car->accel = 0;
            car->steer = steer;
            car->brake = true;
            return;
        }
    }
    wanted_ = wanted;
    float accel = std::clamp((wanted - car->speed) / 8, -1.0f, 1.0f);

    if (reverseTime_ > 0) {
        reverseTime_ -= dt;
        car->accel = -1;
        car->steer = -steer;
        return;
    }
    if (accel > 0.3f && car->speed < kStuckSpeed) {
        stuckTime_ += dt;
        if (stuckTime_ > kStuckSeconds) {
            stuckTime_ = 0;
            reverseTime_ = kReverseSeconds;
        }
    } else {
        stuckTime_ = 0;
    }
    car->accel = accel;
    car->steer = steer;
}

}  // namespace nw
