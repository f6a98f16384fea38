// The speed-ups are independent latches: whichever condition is met first fires first.
// Once the mission is over the runner stays idle at speed 0 (no speed-up restarts it).
#include "game/racing/targetplayer.h"

#include "game/mission/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/CarPhysics.h"
#include "platform/render/Animation.h"

namespace game {

namespace {

// Drives a navigation agent and its animation from the mission state and the player's car. Set-up
// clears the two latches and gives the base speed of 7.5; update then refreshes the destination
// and raises the speed when a latch first trips. The clip's speed is raised along with the
// agent's.
nw::GameObject* playerCar() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->vehicleObj ? gm->vehicleObj.get() : nullptr;
}

}  // namespace

void targetplayer::playClip(const char* clip, float speed) {
    if (!ani) return;
    // A clip already playing is left alone, so a call per update does not restart it from its
    // first frame.
    if (!ani->isPlaying(clip)) ani->play(clip);
    ani->speed = speed;
}

void targetplayer::start() {
    spcheck = false;
    spcheck1 = false;
    agent = getComponent<nw::NavMeshAgent>();
    if (ani) ani->play("Run");
    if (agent) agent->speed = 7.5f;
    playClip("Run", 1);
    if (nw::GameObject* car = playerCar(); car && agent)
        agent->setDestination(car->transform().position());
}

void targetplayer::update() {
    GameManager* gm = GameManager::instance.get();
    nw::GameObject* car = playerCar();
    if (!gm || !car || !agent) return;
    if (gm->gameover || gm->win) {
        playClip("Idle", ani ? ani->speed : 1);
        agent->speed = 0;
        return;
    }
    agent->setDestination(car->transform().position());
    auto* physics = car->getComponent<nw::CarPhysics>();
    float v = physics ? physics->speed : 0;
    // A car going from 50 to 80 trips this latch first (agent speed 15) and the next one after it
    // (22.5). The limits are strict: exactly 25 or 60 does not count.
    if (v > 25 && v < 60 && !spcheck) {
        spcheck = true;
        agent->speed = 15;
        playClip("Run", 1.25f);
        return;
    }
    if (v > 75 && !spcheck1) {
        agent->speed = 22.5f;
        playClip("Run", 1.4f);
        spcheck1 = true;
    }
}

const nw::WiringTable& targetplayer::wiring() {
    static const auto w = nw::Wiring<targetplayer>().ref(NW_NAMED(targetplayer, ani));
    return w.table();
}

}  // namespace game
