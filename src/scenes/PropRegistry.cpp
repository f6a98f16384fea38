// The prop table: one entry per type name a level file may use.
#include "scenes/PropRegistry.h"

#include "scenes/BicycleProp.h"
#include "scenes/ChaseProps.h"
#include "scenes/EffectProps.h"
#include "scenes/NitroProps.h"
#include "scenes/RaceOpponents.h"

#include <utility>
#include <vector>

namespace scenes {
namespace {

using nw::GameObject;
using PlainProp = GameObject& (*)(nw::Scene&, GameObject&, props::Kit&, props::Pose);

// A prop that needs only its pose.
template <PlainProp Build>
GameObject* plain(PropBuild& b, const ContentItem& item) {
    return &Build(b.s, b.root, b.kit, b.route.at(item));
}

// Coin rings by their tag: "Ring" pays coins, "Ring1" also counts for the end panel.
GameObject* ring(PropBuild& b, const ContentItem& item) {
    return &props::ring(b.s, b.root, b.kit, b.route.at(item), "Ring");
}
GameObject* ring1(PropBuild& b, const ContentItem& item) {
    return &props::ring(b.s, b.root, b.kit, b.route.at(item), "Ring1");
}

// It rides round the route's next `length` metres and back to its start.
GameObject* cyclist(PropBuild& b, const ContentItem& item) {
    std::vector<nw::Vec3> points;
    for (float z = item.at.z + 10; z <= item.at.z + item.length; z += 10) {
        ContentItem ahead = item;
        ahead.at.z = z;
        points.push_back(b.route.at(ahead).position);
    }
    return &props::cyclist(b.s, b.root, b.kit, b.route.at(item), std::move(points));
}

// It drives down the route for `length` metres.
GameObject* rival(PropBuild& b, const ContentItem& item) {
    std::vector<nw::Vec3> points;
    for (float z = item.at.z + 15; z <= item.at.z + item.length; z += 15) {
        ContentItem ahead = item;
        ahead.at.z = z;
        points.push_back(b.route.at(ahead).position);
    }
    b.lastRival = &props::rival(b.s, b.root, b.kit, b.route.at(item), points, 5);
    return b.lastRival;
}

GameObject* finale(PropBuild& b, const ContentItem& item) {
    if (!b.lastRival) return nullptr;
    return &props::finale(b.s, b.root, b.kit, b.route.at(item), *b.lastRival);
}

// Short straight pieces follow the curve; the mouths are "Enter" and "Exit" zones.
GameObject* tunnel(PropBuild& b, const ContentItem& item) {
    GameObject& mouth = props::zone(b.s, b.root, b.route.at(item), "Enter");
    constexpr float kPiece = 6;
    for (float z = 0; z < item.length; z += kPiece) {
        ContentItem piece = item;
        piece.at.z += z;
        props::tunnelPiece(b.s, b.root, b.kit, b.route.at(piece), kPiece + 0.4f);
    }
    ContentItem end = item;
    end.at.z += item.length;
    props::zone(b.s, b.root, b.route.at(end), "Exit");
    return &mouth;
}

const std::pair<std::string_view, PropBuilder> kProps[] = {
    {"animal", plain<props::animal>},
    {"cargo", plain<props::cargo>},
    {"rival", rival},
    {"finale", finale},
    {"checkpoint", plain<props::checkpointGate>},
    {"ring", ring},
    {"ring1", ring1},
    {"bigRing", plain<props::bigRing>},
    {"coinBonus", plain<props::coinBonus>},
    {"wall", plain<props::breakableWall>},
    {"hurdle", plain<props::hurdle>},
    {"savePoint", plain<props::savePoint>},
    {"finishLine", plain<props::finishLine>},
    {"endPoint", plain<props::endPoint>},
    {"ball", plain<props::ball>},
    {"helicopter", plain<props::helicopter>},
    {"stuntRamp", plain<props::stuntRamp>},
    {"tunnel", tunnel},
    {"slowZone", plain<props::slowZone>},
    {"mine", plain<props::mine>},
    {"barrels", plain<props::barrels>},
    {"cyclist", cyclist},
    {"nitroPickup", plain<props::nitroPickup>},
    {"nosPad", plain<props::nosPad>},
    {"policeCar", plain<props::policeCar>},
    {"pond", plain<props::pond>},
    {"beacon", plain<props::beacon>},
    {"screenshot", plain<props::screenshotSpot>},
    {"raceGrid", raceGrid},
    {"enemyCar", enemyCar},
};

}  // namespace

PropBuilder propBuilder(std::string_view type) {
    for (const auto& [name, build] : kProps)
        if (name == type) return build;
    return nullptr;
}

}  // namespace scenes
