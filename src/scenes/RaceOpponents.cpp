// The forward probe looks a little upward: it still finds cars and hurdles ahead, but
// passes over the track's low barriers, which only the side probes are meant to see. A
// race level's route is the track's centre line, so the mission's R puts the car back on
// the track.
#include "scenes/RaceOpponents.h"

#include <algorithm>

#include "game/mission/RouteInfo.h"
#include "game/racing/InfoList.h"
#include "game/racing/M_VehicleControllerAI.h"
#include "game/racing/PositionManager.h"
#include "game/racing/RaceLevel.h"
#include "platform/core/Log.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/ArcadeCarTemplate.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "scenes/PropRegistry.h"
#include "scenes/RaceTrack.h"

namespace scenes {

// Puts the opponents of a race level on the track and ties them to the race. The grid builder
// creates one car per slot behind the first, registers each with the race behaviour and the
// standings, then gives the level's route the track's centre line. Each car gets its controller,
// collision sparks and a rank label. Labelling also guarantees the lap counter that the standings
// entry later dereferences, so it must come first.
void addRankText(nw::Scene& s, nw::GameObject& car) {
    auto* info = car.getComponent<game::InfoList>();
    // An existing lap counter is reused, so the label is not tied to a second one.
    if (!info) info = &car.addComponent<game::InfoList>();
    nw::GameObject& label = s.create("rankText", &car);
    label.transform().setLocalPosition({0, 2.6f, 0});
    auto& text = label.addComponent<nw::TextMesh>();
    text.characterSize = 0.5f;
    text.color = {1, 0.85f, 0.2f, 1};
    info->textMesh = text;
}

nw::GameObject& buildOpponent(nw::Scene& s, const props::Pose& p, int n, nw::Color colour,
                              nw::GameObject* parent) {
    nw::ArcadeCarSpec design;
    design.name = "opponent" + std::to_string(n);
    design.tag = "Opponent";
    design.colour = colour;
    const nw::CarStyle styles[] = {nw::CarStyle::Sports, nw::CarStyle::Coupe, nw::CarStyle::Hatch};
    // The style cycles with the number: 1 gives Coupe, 2 Hatch, 3 Sports, 4 Coupe again.
    design.look = nw::carLookFor(styles[static_cast<size_t>(n) % 3]);
    design.driver = true;
    design.LimitForwardSpeed = kOpponentTopSpeed;
    nw::GameObject& car = nw::buildArcadeCar(s, design);
    if (parent) car.transform().setParent(&parent->transform(), false);
    // Set after parenting, so the pose holds in world space wherever the parent stands.
    car.transform().setPositionAndRotation(p.position, nw::Quat::euler(0, p.yaw, 0));
    if (nw::Transform* probe = car.transform().find("rayCastForward"))
        probe->setLocalEulerAngles({-2, 0, 0});
    auto& ai = car.addComponent<game::M_VehicleControllerAI>();
    nw::GameObject& sparks = s.create("psCollision", &car);
    auto& ps = sparks.addComponent<nw::ParticleSystem>();
    ps.playOnAwake = false;
    ps.startColor = {1, 0.8f, 0.3f, 1};
    ps.startLifetime = 0.25f;
    ai.psCollision = ps;
    addRankText(s, car);
    return car;
}

nw::GameObject* raceGrid(PropBuild& b, const ContentItem&) {
    // Slot 0 is left for the player, so one slot would leave no opponent. Returning here, before
    // anything is created, leaves no half-built race on the level.
    if (!b.track || b.track->grid.size() < 2) {
        nw::Log::error("levels.json: a race grid in " + b.root.name() +
                       " has no circuit with a grid of two slots or more to stand on");
        return nullptr;
    }
    nw::GameObject& holder = b.s.create("raceGrid", &b.root);
    auto& standings = holder.addComponent<game::PositionManager>();
    auto& race = b.root.addComponent<game::RaceLevel>();
    race.positionManager = standings;
    const std::vector<props::Pose>& grid = b.track->grid;
    const nw::Color colours[] = {
        {0.85f, 0.15f, 0.15f, 1}, {0.1f, 0.6f, 0.2f, 1}, {0.95f, 0.75f, 0.1f, 1}};
    const char* names[] = {"The red car", "The green car", "The yellow car"};
    // The standings serve four cars: the player on the pole and three opponents.
    const size_t cars = std::min<size_t>(grid.size(), 4);
    // Starts at 1 to skip the player's slot: a grid of three slots gives opponents 1 and 2, with
    // colours and names 0 and 1.
    for (size_t i = 1; i < cars; ++i) {
        const int n = static_cast<int>(i);
        nw::GameObject& car = buildOpponent(b.s, grid[i], n, colours[(i - 1) % 3], &holder);
        // Cars and names are appended together, so the same index in both lists means the same
        // opponent.
        race.opponents.emplace_back(car.getComponent<game::M_VehicleControllerAI>());
        race.opponentNames.emplace_back(names[(i - 1) % 3]);
        standings.listOfCars.push_back({.infoList = *car.getComponent<game::InfoList>()});
    }
    if (auto* route = b.root.getComponent<game::RouteInfo>()) {
        route->path = b.track->line;
        // The line's points stop short of a full lap and do not repeat the first, so the loop flag
        // closes the circuit.
        route->loop = true;
    }
    return &holder;
}

}  // namespace scenes
