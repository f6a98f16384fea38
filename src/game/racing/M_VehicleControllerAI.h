// An opponent on a lap track. It follows no path: turn zones steer it round corners to a
// target heading, the road and verge surfaces under it scale that assist or push it back,
// three probes look for cars and hurdles, lap checkpoints count its laps and remember
// where to put it back when it gets stuck (or lost off the track), and hurdles hit at
// speed throw it into a spin. A slower or stopped car that stays ahead for a moment is
// passed on the freer side.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace nw {
class ArcadeCar;
class GameObject;
class ParticleSystem;
}  // namespace nw

namespace game {

class TurnAngleTrigger;

class M_VehicleControllerAI final : public nw::Behaviour {
public:
    nw::Ref<nw::ArcadeCar> vehicleControl;
    nw::Ref<nw::ParticleSystem> psCollision;
    nw::Ref<nw::Transform> nextLapTrigger;
    nw::Vec3 lastSavedPos;
    float lastSavedRotAngle = 0;
    float steerInputUser = 0;
    float steerInputAI = 0;
    float currentAccel = 0;
    nw::Ref<nw::Transform> rayCastDown, rayCastForward, rayCastLeft, rayCastRight;
    int checkPointCounter = -1;
    int totalCheckPoints = 0;
    int currentLap = 0;
    float targetAngle = 0;
    bool isMovingLeft = false;
    bool isInTrigger = false;
    bool canTriggerStay = false;
    bool isOnGrass = false;
    nw::Ref<nw::Transform> body;
    float speedTimer = 0;
    nw::Ref<TurnAngleTrigger> tat;
    float speedFactor = 0;
    float roadFactor = 1;
    nw::Ref<nw::Transform> hitMovePos;

    // Put-backs so far, for the race's own checks.
    int putBacks() const { return putBacks_; }
    bool finishedRace() const { return finished_; }
    // The side of a pass under way: -1 left, +1 right, 0 none.
    int passing() const { return passSide_; }

    void start() override;
    void update() override;
    void onTriggerEnter(nw::Collider& other) override;
    void onTriggerStay(nw::Collider& other) override;
    void onTriggerExit(nw::Collider& other) override;
    void onCollisionEnter(const nw::Collision& collision) override;

    nw::Routine<> Spin(bool Right);
    nw::Routine<> BodyBounce();

private:
    void stuckCheck();
    void probes();
    void groundProbe();
    void releaseCheck();
    void countLap(nw::GameObject& volume);
    // Times the wait behind a slower car, then starts and ends a pass.
    void passCheck(bool slowerCarAhead, bool carAhead);
    float passSteer(float sides) const;
    bool inCorner() const;
    float freeRoom(float side) const;
    float sinceCheckPoint_ = 0;
    float blockedFor_ = 0, clearFor_ = 0, passTime_ = 0, passHeading_ = 0;
    int passSide_ = 0;
    bool passOut_ = false;  // still heading out; false once steering back
    int putBacks_ = 0;
    bool finished_ = false;
    bool savedAtCheckPoint_ = false;
};

// The corner assist's release table: true when a car at heading `y` (degrees, [0, 360))
// has reached `target` for a turn in the given direction. `keep` is set when the assist
// should go on steering; a target other than 0, 90, 180 or 270 sets neither.
bool turnReleased(bool left, float target, float y, bool& keep);
// The stay step's speed factor: 0.5 below 80, 0.6 below 120, 1 from 120 on.
float assistSpeedFactor(float speed);

}  // namespace game
