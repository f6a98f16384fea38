// A chaser on foot: it runs after the player's car over the navigation mesh and speeds
// up in two steps, once each, as the car gets faster; it stops once the mission is over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace nw {
class Animation;
class NavMeshAgent;
}  // namespace nw

namespace game {

class targetplayer final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::NavMeshAgent> agent;
    nw::Ref<nw::Animation> ani;
    bool spcheck = false;
    bool spcheck1 = false;

    // The set-up, public: the mission controller runs it again to restart the chase.
    void start() override;
    void update() override;

private:
    void playClip(const char* clip, float speed);
};

}  // namespace game
