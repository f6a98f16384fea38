// The code-built props, and the prefab files for every other type.
#include "scenes/PropRegistry.h"

#include "game/vehicle/CyclistRide.h"
#include "scenes/ChaseProps.h"
#include "scenes/RaceOpponents.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace scenes {
namespace {

using nw::GameObject;
// It rides round the route's next `length` metres and back to its start.
GameObject* cyclist(PropBuild& b, const ContentItem& item) {
    std::vector<nw::Vec3> points;
    for (float z = item.at.z + 10; z <= item.at.z + item.length; z += 10) {
        ContentItem ahead = item;
        ahead.at.z = z;
        points.push_back(b.route.at(ahead).position);
    }
    // The "cyclist" prefab: a bicycle on the bike package, its crank and pedals turning with
    // its speed, a rider whose hands hold the bar and whose feet ride the pedals.
    GameObject* bike = b.kit.place(b.s, b.root, "cyclist", b.route.at(item));
    if (!bike) return nullptr;
    bike->addComponent<game::CyclistRide>().points = std::move(points);
    return bike;
}

// It drives down the route for `length` metres.
GameObject* rival(PropBuild& b, const ContentItem& item) {
    std::vector<nw::Vec3> points;
    for (float z = item.at.z + 15; z <= item.at.z + item.length; z += 15) {
        ContentItem ahead = item;
        ahead.at.z = z;
        points.push_back(b.route.at(ahead).position);
    }
    b.lastRival = props::rival(b.s, b.root, b.kit, b.route.at(item), points, 5);
    return b.lastRival;
}

GameObject* finale(PropBuild& b, const ContentItem& item) {
    if (!b.lastRival) return nullptr;
    return props::finale(b.s, b.root, b.kit, b.route.at(item), *b.lastRival);
}

// Short straight pieces (6.4 m, overlapping) follow the curve; the mouths are "Enter" and
// "Exit" zones.
GameObject* tunnel(PropBuild& b, const ContentItem& item) {
    GameObject* mouth = b.kit.place(b.s, b.root, "enterZone", b.route.at(item));
    if (!mouth) return nullptr;
    constexpr float kPiece = 6;
    for (float z = 0; z < item.length; z += kPiece) {
        ContentItem piece = item;
        piece.at.z += z;
        b.kit.place(b.s, b.root, "tunnelPiece", b.route.at(piece));
    }
    ContentItem end = item;
    end.at.z += item.length;
    b.kit.place(b.s, b.root, "exitZone", b.route.at(end));
    return mouth;
}

const std::pair<std::string_view, PropBuilder> kProps[] = {
    {"rival", rival},     {"finale", finale},     {"tunnel", tunnel},
    {"cyclist", cyclist}, {"raceGrid", raceGrid}, {"enemyCar", enemyCar},
};

// Prefab names are plain, so no level can reach a file outside the prefab folder.
bool plainName(std::string_view n) {
    return !n.empty() && n.size() <= 64 && std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace

PropBuilder codeProp(std::string_view type) {
    for (const auto& [name, build] : kProps)
        if (name == type) return build;
    return nullptr;
}

bool isPropType(std::string_view type) {
    if (codeProp(type)) return true;
    std::error_code ec;
    return plainName(type) && std::filesystem::is_regular_file(
                                  contentFile("prefabs/" + std::string(type) + ".json"), ec);
}

GameObject* buildProp(PropBuild& b, const ContentItem& item) {
    if (PropBuilder build = codeProp(item.type)) return build(b, item);
    return b.kit.place(b.s, b.root, item.type, b.route.at(item));
}

}  // namespace scenes
