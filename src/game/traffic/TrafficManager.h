// Keeps traffic on a world's lanes around the player: up to `maxCars` cars from a pool the
// scene fills (nothing is built or destroyed while driving). On the first physics step,
// before anything is drawn, the lanes round the player get their cars at once, in view
// too, already on the move; after that a car is put on a lane node
// out of the player's sight (far enough away, and outside the camera's view or behind
// it), never within `spacing` metres of another car on its lane or the player, nor within
// `spacingAcross` of one on another lane; a car that falls far
// behind and out of view goes back to the pool. Each lane asks for a number of cars per
// kilometre; the count around the player is the lanes' total, at most `maxCars`. The
// choices follow the lanes' order and the game clock only, so a replayed run sees the
// same traffic.
//
// Only cars the player could see or reach drive on physics. One far off and out of view
// (or in view but beyond `seenWithin`, too small for a car's rocking to show) glides along
// its lane instead (a kinematic body posed from the lane at the speed the
// lane allows, wheels turning, keeping its gap to a car ahead on the lane), and takes its
// physics back, at the speed it had, once it comes near or into view. A car held behind a
// slower one passes it where a lane beside runs the same way and is clear ahead and
// behind, and goes back to its own lane once that is clear.
#pragma once

#include <vector>

#include "game/traffic/LaneGlide.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"

namespace nw {
class ArcadeCar;
class ArcadeCarAI;
class Rigidbody;
}  // namespace nw

namespace game {

class TrafficCar;

class TrafficManager final : public nw::Behaviour {
public:
    struct Lane {
        std::vector<nw::Ref<nw::Transform>> nodes;  // in driving order (AINode chain)
        std::vector<float> speeds;  // m/s a careful driver keeps at each node; empty: cruise
        bool closed = false;        // a circuit: the last node leads back to the first
        float perKm = 4;            // cars a kilometre of this lane asks for
        // The lanes next to this one that run the same way, their nodes abreast of its own
        // node for node; empty where a car may not pass (oncoming traffic beside it).
        std::vector<int> beside;
    };

    std::vector<Lane> lanes;
    std::vector<nw::Ref<nw::GameObject>> pool;  // inactive cars, each with ArcadeCarAI
    nw::Ref<nw::Transform> player;              // empty: the mission's car, once there is one
    nw::Ref<nw::Transform> viewer;              // the camera; empty: the player's car looks forward

    int maxCars = 20;
    float spawnNear = 90;      // metres: no car appears closer to the player
    float spawnFar = 220;      // metres: nor farther
    float despawnFar = 260;    // metres: a car out of view beyond this goes back to the pool
    float spacing = 25;        // metres kept clear round a new car along its lane
    float spacingAcross = 8;   // and round it on other lanes (the one beside, a crossing)
    float viewHalfAngle = 50;  // degrees either side of the view's direction
    float period = 0.25f;      // seconds of game time between looks at the traffic
    float physicsWithin = 80;  // metres: a car this near the player has physics
    float seenWithin = 150;    // and so has one in view this near (a few pixels long beyond)
    float glideBeyond = 90;    // metres: one farther, out of view for `glideAfter` s, glides
    float glideAfter = 1;      // seconds
    float cruise = 14;         // m/s on a lane that gives no speeds
    float passAfter = 1;       // seconds held behind a slower car before passing it
    float laneTime = 2;        // seconds in a lane before changing again

    int activeCars() const;
    // How many cars the lanes ask for in all, before the cap.
    int wantedCars() const;
    // Whether a point could be seen from the viewer now: ahead within the view's cone.
    bool inView(nw::Vec3 p) const;
    // The opening traffic is on the road (from the first physics step with a player).
    bool filled() const { return filled_; }
    // Whether pool car `i` glides (no physics) now.
    bool gliding(size_t i) const;
    // The lane pool car `i` drives, or -1 while it waits in the pool.
    int laneOf(size_t i) const;
    // Puts pool car `i` on `lane` at `node`, heading for the next node: gliding at the
    // lane's speed where out of the player's sight and reach, else on physics, at rest or,
    // `underway`, at the lane's speed.
    void place(size_t i, size_t lane, size_t node, bool underway = false);

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    struct Car {
        nw::Ref<nw::GameObject> object;
        nw::Ref<nw::Rigidbody> body;
        nw::Ref<nw::ArcadeCar> arcade;
        nw::Ref<nw::ArcadeCarAI> driver;
        nw::Ref<TrafficCar> eyes;
        std::vector<nw::Ref<nw::WheelCollider>> wheels;
        std::vector<nw::Ref<nw::Transform>> wheelModels;
        // What only a car on physics needs: its drive, and the smoke, dust and spray it
        // throws up (particle systems and what feeds them).
        std::vector<nw::Ref<nw::Behaviour>> physicsOnly;
        float rest = 0;          // metres from the road up to the car's origin at rest
        float wheelbase = 2.7f;  // metres between the axles
        float wheelRadius = 0.35f;
        int lane = -1, home = -1;  // the lane driven, and the one a passing car goes back to
        size_t target = 0;         // the lane node driven towards
        int passedAt = 0;          // the driver's count of nodes passed when `target` was set
        bool gliding = false;
        bool done = false;  // at the end of an open lane
        LaneSpot spot;      // gliding: where on the lane
        float speed = 0;    // gliding: m/s
        float spin = 0;     // degrees the wheels have turned while gliding
        float hidden = 0;   // seconds far off and out of view
        float slow = 0;     // seconds held behind a slower car
        float settled = 0;  // seconds since its last change of lane
    };

    void bind();
    bool clearAround(nw::Vec3 p, size_t lane) const;
    // Puts pool car `i` on a free node in the spawn ring: out of view, unless `anywhere`.
    bool trySpawn(size_t i, bool anywhere = false);
    float laneSpeed(int lane, size_t node) const;
    float laneLength(size_t lane) const;  // metres
    void follow(Car& c);
    // Glides car `i` one step, or switches it to or from physics, by where it is.
    void drive(size_t i, nw::Vec3 from, float dt);
    void glide(size_t i, float dt);
    void setGliding(Car& c, bool on);
    // Metres from the front of car `i` to the back of the nearest car ahead on its lane,
    // or below 0 for none within its sight.
    float gapAhead(size_t i) const;
    LaneSpot spotOf(const Car& c) const;
    void look();
    // Changes lane to pass a slower car, or back once past it.
    void pass(Car& c);
    bool laneClear(const Car& c, int lane) const;
    void changeLane(Car& c, int lane);

    std::vector<Car> cars_;        // one a pool car
    std::vector<LaneLine> lines_;  // the lanes' node positions
    float wait_ = 0;
    std::vector<size_t> cursors_;  // each lane's node where its next search starts
    int wanted_ = 0;               // the lanes' ask, capped, from the start
    bool filled_ = false;          // the opening traffic is on the road
};

}  // namespace game
