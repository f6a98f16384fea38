// On the player vehicle: tunnel camera changes ("Enter"/"Exit"), its own coin bonus
// ("100Coins") and the stunt launch ("Move") with slow motion and the orbit camera.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class camerhight final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> camer;  // carries the follow camera
    nw::Ref<nw::GameObject> coinpop;
    nw::Ref<nw::GameObject> part;

private:
    bool oncetime = false;

public:
    void onTriggerEnter(nw::Collider& other) override;
    void wait();
    void active();

    bool bonusCooling() const { return oncetime; }

private:
    void launch();
};

// One row of the stunt table: how a level's "Move" zone poses the car and its camera.
struct StuntPose {
    float fieldOfView;
    nw::Vec3 euler;  // z of rows that keep the car's roll is filled in at launch
    float drag;
    bool keepsRoll;
};
// The row for a level index; false when the level has no stunt.
bool stuntFor(int levelIndex, StuntPose& out);
// The world direction of the push that ends a level's stunt.
nw::Vec3 stuntPush(int levelIndex);

}  // namespace game
