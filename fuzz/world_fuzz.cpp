// Fuzzes the world files: the input is read as a world file and, when it is one, generated
// on a coarse terrain; every vertex must be finite, every triangle's indices in range and
// every scenery item finite and on the terrain, and every line logged one line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/world/WorldData.h"
#include "platform/world/WorldGen.h"

namespace {

void require(bool ok) {
    if (!ok) __builtin_trap();
}

bool finite(nw::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nw::Log::setEcho(false);
    nw::Log::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto world = nw::readWorld(text, "worlds/fuzz.json");
    if (world) {
        // A coarse terrain keeps each run short; the roads, junctions and rules are as read.
        world->terrain.cell = 20;
        const nw::GeneratedWorld g = nw::generateWorld(*world);
        for (const nw::WorldPiece& p : g.pieces) {
            const auto& v = p.mesh->vertices;
            for (const nw::Vec3& q : v) require(finite(q));
            require(p.mesh->triangles.size() % 3 == 0);
            for (int i : p.mesh->triangles) require(i >= 0 && static_cast<size_t>(i) < v.size());
        }
        for (const nw::SceneryItem& s : g.scenery) {
            require(finite(s.position) && std::isfinite(s.yaw) && s.scale > 0);
            require(g.terrain.contains(s.position.x, s.position.z));
        }
    }
    for (const auto& line : nw::Log::lines())
        require(line.formatted.find('\n') == std::string::npos);
    return 0;
}
