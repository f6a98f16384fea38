// The frame step probes and writes the inputs; the physics-step callbacks (stay, enter,
// leave, collision) run the corner assist, so an assist value reaches the car one frame
// later. Probe rule: a hurdle straight ahead decides the steering; otherwise the side
// probes add up (a hit on both sides cancels out). Inside a turn zone the verge
// correction of the ground probe comes after them and wins.
// Passing: a car ahead is braked for, but one that stays in the forward probe for
// kPassWait while slower than this car's pace is passed, unless in a corner. The car
// turns kPassAngle away to the side with more room, stops braking for the car, and once
// the probe has been clear for kPassClear turns back to the heading it had; meanwhile the
// corner assist still adds its steering but does not snap the heading.
#include "game/racing/M_VehicleControllerAI.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/mission/GameManager.h"
#include "game/racing/LapTriggerScript.h"
#include "game/racing/TrackInfo.h"
#include "game/racing/TurnAngleTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {

constexpr float kStuckSpeed = 5, kStuckSeconds = 3;
// Checkpoints lie a few hundred metres apart; a car that meets none for this long has
// left the track.
constexpr float kLostSeconds = 40;
// A put-back lands this far past the saved point, clear of the checkpoint it was saved at:
// a car teleported into a checkpoint would enter it again and be counted twice.
constexpr float kPutBackAhead = 7;
constexpr float kForwardReach = 20, kSideReach = 5, kDownReach = 1;
constexpr float kPassWait = 1;        // s behind a slower car before passing it
constexpr float kSlowerShare = 0.8f;  // of this car's top speed: slower than its pace
constexpr float kPassAngle = 25;      // degrees turned away from the car ahead
constexpr float kPassClear = 0.5f;    // s with the probe clear before turning back
constexpr float kPassMax = 6;         // s: a pass that gets nowhere gives up
constexpr float kPassAligned = 3;     // degrees from the old heading that end the pass
constexpr float kPassRoomReach = 15;  // m looked ahead to each side for room
constexpr float kPassRoomAngle = 40;  // degrees off the heading of the diagonal look
// Degrees still to turn in a turn zone that make it a corner, where no pass starts: the
// corner assist steers there.
constexpr float kPassCornerAngle = 10;

bool isCar(const nw::GameObject& o) {
    return o.compareTag("Player") || o.compareTag("Opponent");
}

nw::Ref<nw::Transform> marker(nw::Transform& root, const char* name) {
    return nw::Ref<nw::Transform>(root.find(name));
}

float speedOf(const nw::Collider& c) {
    const nw::Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->velocity().magnitude() * 3.6f : 0;
}

}  // namespace

bool turnReleased(bool left, float target, float y, bool& keep) {
    keep = false;
    bool release;
    if (target == 0)
        release = left ? (y <= 0 || y >= 270) : (y > 0 && y < 90);
    else if (target == 90)
        release = left ? y < 90 : (y > 90 && y < 180);
    else if (target == 180)
        release = left ? y < 180 : (y > 180 && y < 270);
    else if (target == 270)
        release = left ? (y > 90 && y < 270) : y > 270;
    else
        return false;
    keep = !release;
    return release;
}

float assistSpeedFactor(float speed) {
    if (speed < 80) return 0.5f;
    if (speed < 120) return 0.6f;
    return 1;
}

void M_VehicleControllerAI::start() {
    vehicleControl = getComponent<nw::ArcadeCar>();
    lastSavedPos = transform().position();
    lastSavedRotAngle = transform().eulerAngles().y;
    if (!rayCastDown) rayCastDown = marker(transform(), "rayCastDown");
    if (!rayCastForward) rayCastForward = marker(transform(), "rayCastForward");
    if (!rayCastLeft) rayCastLeft = marker(transform(), "rayCastLeft");
    if (!rayCastRight) rayCastRight = marker(transform(), "rayCastRight");
    if (!hitMovePos) hitMovePos = marker(transform(), "hitMovePos");
    if (transform().childCount() > 0) {
        body = &transform().child(0);
        startRoutine(BodyBounce());
    }
    TrackInfo* track = currentTrack();
    totalCheckPoints = checkPointCount(track);
    nextLapTrigger = firstCheckPoint(track);
    currentAccel = 0.5f;
}

void M_VehicleControllerAI::update() {
    stuckCheck();
    probes();
    if (isInTrigger && passSide_ == 0) {
        groundProbe();
        releaseCheck();
    }
    if (vehicleControl) {
        vehicleControl->steer = steerInputUser + steerInputAI;
        vehicleControl->accel = currentAccel;
    }
}

void M_VehicleControllerAI::stuckCheck() {
    // A car that finished its race stopped itself on purpose: it is not stuck.
    if (!vehicleControl || finished_) return;
    // One knocked off the track drives on, fast, away from it: lost, it is put back too.
    sinceCheckPoint_ += nw::Time::deltaTime();
    bool lost = sinceCheckPoint_ >= kLostSeconds;
    if (vehicleControl->speed >= kStuckSpeed && !lost) return;
    if (!lost) speedTimer += nw::Time::deltaTime();
    if (speedTimer < kStuckSeconds && !lost) return;
    if (!lost) speedTimer = 0;
    sinceCheckPoint_ = 0;
    ++putBacks_;
    nw::Quat facing = nw::Quat::euler(0, lastSavedRotAngle, 0);
    float ahead = savedAtCheckPoint_ ? kPutBackAhead : 0;  // the start slot is clear as it is
    transform().setPositionAndRotation(lastSavedPos + facing * nw::Vec3::forward() * ahead, facing);
    if (auto* rb = vehicleControl->rigidbody()) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
}

void M_VehicleControllerAI::probes() {
    std::optional<float> ahead;  // a hurdle's proposal, which decides
    bool carAhead = false, slowerCarAhead = false;
    nw::RaycastHit hit;
    if (rayCastForward && nw::Physics::raycast(rayCastForward->position(),
                                               rayCastForward->forward(), kForwardReach, hit)) {
        const nw::GameObject& o = hit.collider->gameObject();
        if (isCar(o)) {
            carAhead = true;
            float pace = vehicleControl ? vehicleControl->carSetting.LimitForwardSpeed : 0;
            slowerCarAhead = speedOf(*hit.collider) < pace * kSlowerShare;
            if (vehicleControl && passSide_ == 0) vehicleControl->accelBack = 1;
        } else if (o.compareTag("LeftHurdle")) {
            ahead = 0.5f;
        } else if (o.compareTag("RightHurdle")) {
            ahead = -0.5f;
        } else {
            if (vehicleControl) vehicleControl->accelBack = 1;
            ahead = 0.0f;
        }
    }
    float sides = 0;
    if (rayCastLeft &&
        nw::Physics::raycast(rayCastLeft->position(), -rayCastLeft->right(), kSideReach, hit))
        sides += 0.5f;
    if (rayCastRight &&
        nw::Physics::raycast(rayCastRight->position(), rayCastRight->right(), kSideReach, hit))
        sides -= 0.5f;
    passCheck(slowerCarAhead, carAhead);
    if (ahead && *ahead != 0)
        steerInputUser = *ahead;
    else
        steerInputUser = passSide_ != 0 ? passSteer(sides) : sides;
}

void M_VehicleControllerAI::passCheck(bool slowerCarAhead, bool carAhead) {
    float dt = nw::Time::deltaTime();
    if (passSide_ == 0) {
        blockedFor_ = slowerCarAhead ? blockedFor_ + dt : 0;
        if (blockedFor_ < kPassWait || inCorner()) return;
        passSide_ = freeRoom(1) > freeRoom(-1) ? 1 : -1;
        passHeading_ = transform().eulerAngles().y;
        passOut_ = true;
        passTime_ = clearFor_ = 0;
        return;
    }
    passTime_ += dt;
    clearFor_ = carAhead ? 0 : clearFor_ + dt;
    if (clearFor_ >= kPassClear) passOut_ = false;
    float off = nw::Mathf::deltaAngle(passHeading_, transform().eulerAngles().y);
    if ((!passOut_ && std::fabs(off) < kPassAligned) || passTime_ >= kPassMax) {
        passSide_ = 0;
        blockedFor_ = 0;
    }
}

bool M_VehicleControllerAI::inCorner() const {
    // A heading-holding zone aims where the car already heads; a corner's zone does not.
    if (!isInTrigger || !canTriggerStay) return false;
    float y = transform().eulerAngles().y;
    return std::fabs(nw::Mathf::deltaAngle(y, targetAngle)) > kPassCornerAngle;
}

float M_VehicleControllerAI::passSteer(float sides) const {
    // A side probe that sees something on the passing side stops the turn outward (a hit
    // on the right proposes steering left, and the other way round).
    bool wallOnPassSide = passSide_ > 0 ? sides < 0 : sides > 0;
    float target = passHeading_;
    if (passOut_ && !wallOnPassSide) target += static_cast<float>(passSide_) * kPassAngle;
    float off = nw::Mathf::deltaAngle(transform().eulerAngles().y, target);
    return std::clamp(off / 10, -1.0f, 1.0f);
}

float M_VehicleControllerAI::freeRoom(float side) const {
    const nw::Ref<nw::Transform>& from = side > 0 ? rayCastRight : rayCastLeft;
    nw::Vec3 origin = from ? from->position() : transform().position();
    nw::Vec3 across = transform().right() * side;
    float a = kPassRoomAngle * nw::kPi / 180;
    nw::Vec3 diagonal = (transform().forward() * std::cos(a) + across * std::sin(a)).normalized();
    float room = kPassRoomReach;
    nw::RaycastHit hit;
    for (nw::Vec3 d : {across, diagonal})
        if (nw::Physics::raycast(origin, d, kPassRoomReach, hit))
            room = std::min(room, hit.distance);
    return room;
}

void M_VehicleControllerAI::groundProbe() {
    nw::RaycastHit hit;
    if (!rayCastDown ||
        !nw::Physics::raycast(rayCastDown->position(), -rayCastDown->up(), kDownReach, hit))
        return;
    const nw::GameObject& o = hit.collider->gameObject();
    auto snapOnGrass = [&] {
        if (isOnGrass) transform().setRotation(nw::Quat::euler(0, targetAngle, 0));
    };
    if (o.compareTag("TurnLower")) {
        roadFactor = 1;
        snapOnGrass();
    } else if (o.compareTag("TurnUpper")) {
        roadFactor = 1.2f;
        snapOnGrass();
    } else if (o.compareTag("Grass") || o.compareTag("Snow") || o.compareTag("Sand")) {
        if (o.name() == "grassLower") {
            isOnGrass = true;
            steerInputUser = -1;
        } else if (o.name() == "grassUpper") {
            isOnGrass = false;
            steerInputUser = 1;
        }
    } else {
        steerInputUser = 0;
    }
}

void M_VehicleControllerAI::releaseCheck() {
    float y = nw::Mathf::repeat(transform().eulerAngles().y, 360);
    bool keep = false;
    if (turnReleased(isMovingLeft, targetAngle, y, keep)) {
        canTriggerStay = false;
        steerInputAI = 0;
        nw::Vec3 e = transform().eulerAngles();
        transform().setRotation(nw::Quat::euler(e.x, targetAngle, e.z));
    } else if (keep) {
        canTriggerStay = true;
    }
}

void M_VehicleControllerAI::countLap(nw::GameObject& volume) {
    if (!nextLapTrigger) {
        ++checkPointCounter;
        nextLapTrigger = nextCheckPoint(volume);
        return;
    }
    lastSavedPos = transform().position();
    lastSavedRotAngle = targetAngle;
    savedAtCheckPoint_ = true;
    sinceCheckPoint_ = 0;
    if (&volume.transform() != nextLapTrigger.get()) return;
    ++checkPointCounter;
    nextLapTrigger = nextCheckPoint(volume);
    if (checkPointCounter != totalCheckPoints) return;
    checkPointCounter = 0;
    ++currentLap;
    GameManager* gm = GameManager::instance.get();
    if (!gm || currentLap != gm->totalLaps || !vehicleControl) return;
    finished_ = true;
    vehicleControl->setEnabled(false);
    if (auto* rb = vehicleControl->rigidbody()) rb->drag = 2;
}

void M_VehicleControllerAI::onTriggerEnter(nw::Collider& other) {
    nw::GameObject& volume = other.gameObject();
    if (volume.compareTag("LapCheckPoint")) countLap(volume);
    tat = volume.getComponent<TurnAngleTrigger>();
    if (!tat) return;
    isInTrigger = true;
    float limit = vehicleControl ? vehicleControl->carSetting.LimitForwardSpeed : 0;
    float speed = vehicleControl ? vehicleControl->speed : 0;
    steerInputAI = limit > 0 ? speed / limit * tat->steerAmount : 0;
    canTriggerStay = true;
    targetAngle = tat->targetAngle;
    isMovingLeft = tat->isLeft;
}

void M_VehicleControllerAI::onTriggerStay(nw::Collider&) {
    if (!canTriggerStay || !vehicleControl) return;
    float speed = vehicleControl->speed;
    speedFactor = assistSpeedFactor(speed);
    if (isOnGrass) {
        steerInputAI = 0;
        return;
    }
    float limit = vehicleControl->carSetting.LimitForwardSpeed;
    if (tat && limit > 0)
        steerInputAI = speed / limit * tat->steerAmount * speedFactor * roadFactor;
}

void M_VehicleControllerAI::onTriggerExit(nw::Collider&) {
    isInTrigger = false;
    steerInputAI = 0;
    canTriggerStay = false;
    isOnGrass = false;
}

void M_VehicleControllerAI::onCollisionEnter(const nw::Collision& collision) {
    if (!collision.gameObject) return;
    const nw::GameObject& o = *collision.gameObject;
    bool surface = o.compareTag("Road") || o.compareTag("Grass") || o.compareTag("Sand") ||
                   o.compareTag("Snow");
    if (!surface && psCollision && !collision.contacts.empty()) {
        psCollision->transform().setPosition(collision.contacts.front().point);
        psCollision->play();
    }
    if (!vehicleControl || vehicleControl->speed <= 50) return;
    if (o.compareTag("LeftHurdle"))
        startRoutine(Spin(false));
    else if (o.compareTag("RightHurdle"))
        startRoutine(Spin(true));
}

nw::Routine<> M_VehicleControllerAI::Spin(bool Right) {
    nw::Rigidbody* rb = vehicleControl ? vehicleControl->rigidbody() : nullptr;
    if (rb) rb->isKinematic = true;
    bool wasInTrigger = isInTrigger;
    nw::Vec3 angles = body ? body->eulerAngles() : nw::Vec3{};
    if (hitMovePos) {
        hitMovePos->setParent(&transform(), false);
        hitMovePos->setLocalPosition({Right ? -10.0f : 10.0f, 0, 10});
        hitMovePos->setParent(nullptr, true);
    }
    for (int i = 0; i < 30; ++i) {
        if (hitMovePos)
            transform().setPosition(
                nw::moveTowards(transform().position(), hitMovePos->position(), 0.7f));
        angles.y += Right ? 12.0f : -12.0f;
        if (body) body->setRotation(nw::Quat::euler(angles));
        co_await nw::nextFrame();
    }
    if (hitMovePos) hitMovePos->setParent(&transform(), true);
    if (rb) rb->isKinematic = false;
    isInTrigger = wasInTrigger;
}

nw::Routine<> M_VehicleControllerAI::BodyBounce() {
    for (;;) {
        if (!body) co_return;
        nw::Vec3 s = body->localScale();
        for (float delta : {0.005f, -0.005f, 0.005f}) {
            int steps = delta < 0 ? 6 : 3;
            for (int i = 0; i < steps; ++i) {
                if (!body) co_return;
                s.y += delta;
                body->setLocalScale(s);
                co_await nw::Wait{0.04f};
            }
        }
    }
}

}  // namespace game
