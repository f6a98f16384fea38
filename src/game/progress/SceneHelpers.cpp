// Null-safe helpers for scene-wired references, and saved counters.
#include "game/progress/SceneHelpers.h"

#include "game/progress/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/math/Saturating.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PrefStore.h"

namespace game {

// Lets callers act on scene references without checking them first, and keeps saved counters from
// overflowing.
void setActive(const nw::Ref<nw::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void playAudio(const nw::Ref<nw::GameObject>& o) {
    if (!o) return;
    if (auto* a = o->getComponent<nw::AudioSource>()) a->play();
}

// Activation comes first so the particle system is live when played.
void playEffect(const nw::Ref<nw::GameObject>& o) {
    if (!o) return;
    o->setActive(true);
    if (auto* p = o->getComponentInChildren<nw::ParticleSystem>()) p->play();
}

// Null means an empty reference or no body, so callers must check.
nw::Rigidbody* bodyOf(const nw::Ref<nw::GameObject>& o) {
    return o ? o->getComponent<nw::Rigidbody>() : nullptr;
}

// With 2147483600 stored, adding 100 saves and returns 2147483647 instead of wrapping to a
// negative number.
int addToSaved(const std::string& key, int amount) {
    auto& prefs = nw::prefs();
    const int value = nw::saturatingAdd(prefs.getInt(key), amount);
    prefs.setInt(key, value);
    return value;
}

int addCoins(int amount) {
    return addToSaved(keys::Coins, amount);
}

}  // namespace game
