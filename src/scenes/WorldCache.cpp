// FNV-1a over the name and the file's bytes keys both caches. A few worlds are kept, the
// oldest forgotten first: a session drives five, and tests write many of their own.
#include "scenes/WorldCache.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/system/FileIo.h"
#include "scenes/CircuitData.h"
#include "scenes/DataFiles.h"

namespace scenes {
namespace {

constexpr size_t kKept = 8;
constexpr size_t kMaxWorldBytes = 1u << 20;  // ours are a few tens of kilobytes

uint64_t digestOf(const std::string& name, const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name + '\0' + bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

template <class T>
struct Kept {
    std::map<uint64_t, std::shared_ptr<const T>> byDigest;
    std::deque<uint64_t> order;

    std::shared_ptr<const T> find(uint64_t digest) const {
        auto it = byDigest.find(digest);
        return it == byDigest.end() ? nullptr : it->second;
    }
    void keep(uint64_t digest, std::shared_ptr<const T> value) {
        if (byDigest.count(digest)) order.erase(std::find(order.begin(), order.end(), digest));
        byDigest[digest] = std::move(value);
        order.push_back(digest);
        while (order.size() > kKept) {
            byDigest.erase(order.front());
            order.pop_front();
        }
    }
    void clear() {
        byDigest.clear();
        order.clear();
    }
};

Kept<WorldPlan>& plans() {
    static Kept<WorldPlan> kept;
    return kept;
}
Kept<GeneratedWorld>& generated() {
    static Kept<GeneratedWorld> kept;
    return kept;
}
int generatedCount = 0;

// The stand-in for a world that cannot be read: a flat field round one closed road.
World plainWorld() {
    World w;
    nw::WorldRoad road;
    road.name = "road";
    road.road.closed = true;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 2 * nw::kPi / 12;
        road.road.points.push_back({{150 * std::sin(a), 0.05f, 150 * std::cos(a)}, 10, 0});
    }
    w.data.name = "plain";
    w.data.terrain.hills = 0;
    w.data.terrain.cell = 10;
    w.data.roads.push_back(road);
    return w;
}

std::shared_ptr<const WorldPlan> planOf(const std::string& name, uint64_t digest, World world) {
    auto plan = std::make_shared<WorldPlan>();
    plan->name = name;
    plan->digest = digest;
    plan->world = std::move(world);
    for (const nw::WorldRoad& r : plan->world.data.roads)
        plan->paths.push_back(std::make_unique<nw::RoadPath>(r.road));
    return plan;
}

// A kept world whose roads came from circuit files is current while those files are.
bool circuitsUnchanged(const World& w) {
    for (const CircuitRoad& c : w.circuits) {
        auto now = circuitText(c.circuit);
        if (!now || *now != c.text) return false;
    }
    return true;
}

}  // namespace

const nw::RoadPath* WorldPlan::path(const std::string& road) const {
    for (size_t i = 0; i < world.data.roads.size(); ++i)
        if (world.data.roads[i].name == road) return paths[i].get();
    return nullptr;
}

std::vector<const nw::RoadPath*> WorldPlan::pathList() const {
    std::vector<const nw::RoadPath*> out;
    for (const auto& p : paths) out.push_back(p.get());
    return out;
}

namespace {

std::shared_ptr<const WorldPlan> planOfText(const std::string& name, const std::string& label,
                                            const std::string& text) {
    const uint64_t fileDigest = digestOf(name, text);
    if (auto kept = plans().find(fileDigest); kept && circuitsUnchanged(kept->world)) return kept;
    auto world = readWorld(text, label);
    if (!world) {
        nw::Log::error(label + " cannot be used; a plain field stands in");
        return planOf(name, 0, plainWorld());
    }
    // The generated world depends on the circuits' files too.
    uint64_t digest = fileDigest;
    for (const CircuitRoad& c : world->circuits)
        digest = digestOf(c.circuit + '\0' + std::to_string(digest), c.text);
    auto plan = planOf(name, digest, std::move(*world));
    plans().keep(fileDigest, plan);
    return plan;
}

}  // namespace

std::shared_ptr<const WorldPlan> worldPlan(const std::string& name) {
    const std::string label = "worlds/" + name + ".json";
    if (!isWorldName(name)) {
        nw::Log::error("world '" + name +
                       "' is not a world's name (letters, digits, '-' and '_'); a plain field "
                       "stands in");
        return planOf(name, 0, plainWorld());
    }
    std::string why;
    auto bytes = nw::readBoundedFile(contentFile(label), kMaxWorldBytes, &why);
    if (!bytes) {
        nw::Log::error(label + " is " + why + "; a plain field stands in");
        return planOf(name, 0, plainWorld());
    }
    return planOfText(name, label, *bytes);
}

std::shared_ptr<const WorldPlan> circuitPark(const std::string& circuit) {
    // Read as a world file of its own, so the circuit's road is made as any world's is.
    const std::string text = R"({"name": "park", "theme": "park", "seed": 3,
        "terrain": {"hills": 4, "cell": 5},
        "roads": [{"name": ")" +
                             circuit + R"(", "circuit": ")" + circuit + R"("}],
        "scenery": [{"kind": "tree", "density": 3, "band": [4, 150]}]})";
    if (!isWorldName(circuit)) {
        nw::Log::error("circuit '" + circuit +
                       "' is not a circuit's name; a plain field stands in");
        return planOf("park", 0, plainWorld());
    }
    return planOfText("park:" + circuit, "the park round circuits/" + circuit + ".json", text);
}

std::shared_ptr<const GeneratedWorld> generatedWorld(const std::shared_ptr<const WorldPlan>& plan) {
    // The stand-in (digest 0) is generated every time; it is small.
    if (plan->digest != 0)
        if (auto kept = generated().find(plan->digest)) return kept;
    ++generatedCount;
    auto g = std::make_shared<GeneratedWorld>();
    g->plan = plan;
    g->land = nw::generateWorld(plan->world.data);
    // A circuit's kerbs and verges are drawn only: in a corner the opponents' ground probe
    // must find the race's road halves, which a raised kerb would stand over at the edges,
    // and the race's own surfaces cover the verges all round (RaceTrack.h), so colliding
    // with them too would only lengthen every ray's walk.
    for (const CircuitRoad& c : plan->world.circuits)
        for (nw::WorldPiece& p : g->land.pieces)
            if (p.name == c.road + ":kerbs" || p.name == c.road + ":verge") p.collide = false;
    g->border = borderOf(g->land.terrain);
    g->extras = placeExtras(plan->world, g->land);
    if (plan->digest != 0) generated().keep(plan->digest, g);
    return g;
}

int worldsGenerated() {
    return generatedCount;
}

void forgetWorlds() {
    plans().clear();
    generated().clear();
}

}  // namespace scenes
