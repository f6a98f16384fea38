// Spawns its piece once: the trigger's collider goes with the first pass.
#include "game/objects/newpath.h"

#include "platform/physics/Collider.h"

namespace game {

void newpath::onTriggerEnter(nw::Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    auto* box = getComponent<nw::BoxCollider>();
    if (!box || !box->enabled()) return;
    if (perfeb && pos) nw::instantiate(perfeb, pos->transform().position(), nw::Quat{});
    box->setEnabled(false);
    nw::destroy(*box);
}

const nw::WiringTable& newpath::wiring() {
    static const auto w =
        nw::Wiring<newpath>().prefab(NW_NAMED(newpath, perfeb)).ref(NW_NAMED(newpath, pos));
    return w.table();
}

}  // namespace game
