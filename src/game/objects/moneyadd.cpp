// Pickups and crashes of the player vehicle, told apart by the tag of what it touches.
#include "game/objects/moneyadd.h"

#include "game/mission/GameManager.h"
#include "game/mission/LevelCamera.h"
#include "game/mission/objective.h"
#include "game/objects/wall.h"
#include "game/progress/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// Turns the player vehicle's contacts into coins, effects and mission state. Trigger contacts and
// solid collisions arrive separately, and each is sorted by the tag of the object touched. The
// three `oncetime` flags keep one event from being handled again too soon. `wait` and `active`
// clear two of them after a delay, while `oncetime1` is reset here only at the start. Coins go to
// the saved balance through `addCoins`, and the outcome goes to the shared `GameManager`, which
// may be absent.
void moneyadd::start() {
    oncetime = false;
    oncetime1 = false;
    oncetime2 = false;
    obj = nw::Engine::current().findObjectOfType<objective>();
}

// An index past the end gives an empty reference, which `setActive` and `playEffect` ignore. With
// three entries, `effect(5)` shows nothing instead of reading out of bounds.
nw::Ref<nw::GameObject> moneyadd::effect(size_t i) const {
    return i < particl.size() ? particl[i] : nullptr;
}

// Expects the total returned by `addCoins`, so the label needs no second read of the store.
void moneyadd::showBalance(int balance) {
    if (coins) coins->text = std::to_string(balance);
}

void moneyadd::onTriggerEnter(nw::Collider& other) {
    nw::GameObject& hit = other.gameObject();
    const std::string& tag = hit.tag();
    GameManager* gm = GameManager::instance.get();

    if (tag == "Ring" && !oncetime) {
        playAudio(sound);
        hit.setActive(false);
        showBalance(addCoins(100));
        playEffect(effect(2));
        setActive(effect(3), true);
        invoke(&moneyadd::wait, 1.75f);
    } else if (tag == "100Coins") {
        // The flag goes up before the payment, so touching the bonus again during the cooldown
        // does not add another 5000.
        if (!oncetime2) {
            oncetime2 = true;
            playEffect(part);
            setActive(coinpop, true);
            addCoins(5000);
        }
        invoke(&moneyadd::active, 10);
    } else if (tag == "Ring1") {
        playAudio(sound);
        // Counts the ring for the mission as well as paying for it: three rings add 3 here and 300
        // to the balance.
        if (gm) gm->CollectCoins += 1;
        hit.setActive(false);
        showBalance(addCoins(100));
        playEffect(effect(1));
    }

    nw::Rigidbody* body = getComponent<nw::Rigidbody>();
    if (tag == "wall") {
        if (body) body->drag = 7.5f;
        // Clearing `isKinematic` hands each piece over to the physics, so it can fall and be
        // pushed. Pieces without a body are skipped.
        if (auto* w = hit.getComponent<wall>()) {
            for (auto& piece : w->walls) {
                if (auto* pb = bodyOf(piece)) {
                    pb->isKinematic = false;
                    pb->drag = 0.5f;
                }
            }
        }
        playAudio(nw::Ref<nw::GameObject>(hit));
    } else if (tag == "Hardle" && gm && !gm->win && !oncetime1) {
        oncetime1 = true;
        setActive(levelCamera(*gm), false);
        playAudio(sound1);
        // With a save point reached, the vehicle is frozen and the panel shown, and `gameover` is
        // not set here. Without one, the chase camera lets go of the car and `ok` follows 1.5 s
        // later.
        if (gm->Savepoint) {
            setActive(gm->WatchVideoAdPanel, true);
            if (body) body->isKinematic = true;
        } else {
            if (chaseCamObject)
                if (auto* chase = chaseCamObject->getComponent<nw::ChaseCamera>())
                    chase->playerCar = nullptr;
            gm->gameover = true;
            invoke(&moneyadd::ok, 1.5f);
        }
    } else if (tag == "BigRing") {
        hit.setActive(false);
        playAudio(sound);
        if (body) body->drag = 7.5f;
        playEffect(effect(5));
        // The distribution includes both ends, so four texts need the range 0 to 3. The empty
        // check also keeps `size() - 1` from wrapping round.
        if (!randomtextp.empty()) {
            std::uniform_int_distribution<size_t> pick(0, randomtextp.size() - 1);
            setActive(randomtextp[pick(random_)], true);
        }
        invoke(&moneyadd::wait, 1.75f);
    }

    // Crossing the line after `gameover` is set does not win the mission.
    if (tag == "FinishLine" && gm && !gm->gameover) {
        gm->win = true;
        playAudio(gm->maincam);
    }
    // Runs for every trigger contact, whatever its tag.
    nw::Time::setTimeScale(1);
}

void moneyadd::onCollisionEnter(const nw::Collision& c) {
    if (!c.gameObject) return;
    const std::string& tag = c.gameObject->tag();
    float speed = c.relativeVelocity.magnitude();
    // Slower touches are ignored. At the threshold speed of 5 the upward force is 75, and at 10 it
    // is 150. The ball must stop being kinematic first, or the force would not move it.
    if (tag == "Ball" && speed >= 5) {
        oncetime = true;
        if (c.rigidbody) {
            c.rigidbody->isKinematic = false;
            c.rigidbody->addForce({0, 15 * speed, 0});
        }
        playAudio(sound);
        showBalance(addCoins(10));
        setActive(effect(0), true);
        invoke(&moneyadd::wait, 1.75f);
    } else if (tag == "Helicopter") {
        if (auto* body = getComponent<nw::Rigidbody>()) body->drag = 7.5f;
        if (c.rigidbody) {
            c.rigidbody->addForce({0, -300, 0});
            c.rigidbody->useGravity = true;
        }
    }
}

void moneyadd::wait() {
    oncetime = false;
    setActive(effect(0), false);
}

void moneyadd::active() {
    oncetime2 = false;
    setActive(coinpop, false);
    setActive(part, false);
}

// Checks the state again because it runs after a delay: a win, or a cleared `gameover`, cancels
// the failure.
void moneyadd::ok() {
    GameManager* gm = GameManager::instance.get();
    if (gm && !gm->win && gm->gameover) gm->MissionFail();
}

}  // namespace game
