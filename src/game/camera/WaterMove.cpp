// Texture offset from the scaled clock.
#include "game/camera/WaterMove.h"

#include "platform/render/MeshRenderer.h"

#include "platform/core/Time.h"

namespace game {

// Each fixed step turns the game clock into two offsets and writes them to the material found
// during wiring. The offsets come from absolute time, not from a running sum: at 10 seconds with
// both speeds 0.9 each offset is 9 and the texture sits at {9, -9}. scrollSpeed2 drives the first
// coordinate and scrollSpeed the second, negated. Without a material the offsets are still
// computed.
void WaterMove::fixedUpdate() {
    float t = nw::Time::time();
    offset = t * scrollSpeed;
    offset2 = t * scrollSpeed2;
    if (material) material->textureOffset = {offset2, -offset};
}

// "material" names the object whose renderer's material scrolls (a copy of its own).
const nw::WiringTable& WaterMove::wiring() {
    static const auto w =
        nw::Wiring<WaterMove>()
            .value(NW_NAMED(WaterMove, scrollSpeed))
            .value(NW_NAMED(WaterMove, scrollSpeed2))
            .custom("material",
                    [](WaterMove& m, const std::string& objectName, const nw::WireContext& ctx) {
                        // A missing object and one without a mesh renderer both end as a null r,
                        // so one check covers them.
                        nw::GameObject* o = ctx.find(objectName);
                        auto* r = o ? o->getComponent<nw::MeshRenderer>() : nullptr;
                        if (!r || !r->sharedMaterial()) {
                            ctx.error("no object with a mesh named \"" + objectName + "\"");
                            return false;
                        }
                        m.material = r->sharedMaterial();
                        return true;
                    });
    return w.table();
}

}  // namespace game
