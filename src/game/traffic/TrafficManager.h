// Keeps traffic on a world's lanes around the player: up to `maxCars` cars from a pool the
// scene fills (nothing is built or destroyed while driving). A car is put on a lane node
// out of the player's sight (far enough away, and outside the camera's view or behind
// it), never within `spacing` metres of another car or the player; a car that falls far
// behind and out of view goes back to the pool. Each lane asks for a number of cars per
// kilometre; the count around the player is the lanes' total, at most `maxCars`. The
// choices follow the lanes' order and the game clock only, so a replayed run sees the
// same traffic.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace game {

class TrafficManager final : public nw::Behaviour {
public:
    struct Lane {
        std::vector<nw::Ref<nw::Transform>> nodes;  // in driving order (AINode chain)
        float perKm = 4;                            // cars a kilometre of this lane asks for
    };

    std::vector<Lane> lanes;
    std::vector<nw::Ref<nw::GameObject>> pool;  // inactive cars, each with ArcadeCarAI
    nw::Ref<nw::Transform> player;              // empty: the mission's car, once there is one
    nw::Ref<nw::Transform> viewer;              // the camera; empty: the player's car looks forward

    int maxCars = 20;
    float spawnNear = 90;      // metres: no car appears closer to the player
    float spawnFar = 220;      // metres: nor farther
    float despawnFar = 260;    // metres: a car out of view beyond this goes back to the pool
    float spacing = 25;        // metres kept clear round a new car
    float viewHalfAngle = 50;  // degrees either side of the view's direction
    float period = 0.25f;      // seconds of game time between looks at the traffic

    int activeCars() const;
    // How many cars the lanes ask for in all, before the cap.
    int wantedCars() const;
    // Whether a point could be seen from the viewer now: ahead within the view's cone.
    bool inView(nw::Vec3 p) const;

    void start() override;
    void fixedUpdate() override;

private:
    bool clearAround(nw::Vec3 p) const;
    bool trySpawn(nw::GameObject& car);
    void place(nw::GameObject& car, const Lane& lane, size_t node);

    float wait_ = 0;
    size_t cursor_ = 0;  // where the next search for a free node starts
    int wanted_ = 0;     // the lanes' ask, capped, from the start
};

}  // namespace game
