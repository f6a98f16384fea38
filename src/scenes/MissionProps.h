// The things missions place along their routes, each built from primitives with its
// trigger or body, tag, sound and effect, as the mission behaviours expect to find them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace scenes::props {

// Shared materials of one scene build.
class Kit {
public:
    nw::MaterialPtr paint(const std::string& name, nw::Color c, const std::string& texture = "");

private:
    std::map<std::string, nw::MaterialPtr> materials_;
};

struct Pose {
    nw::Vec3 position;
    float yaw = 0;  // degrees about Y; props face +Z of this pose
};

// A mesh child of `parent` at a local pose.
nw::GameObject& box(nw::Scene& s, nw::GameObject& parent, const std::string& name, nw::Vec3 pos,
                    nw::Vec3 size, const nw::MaterialPtr& mat);
// An inactive effect object with a burst particle system that does not play by itself.
nw::GameObject& effect(nw::Scene& s, nw::GameObject* parent, const std::string& name, nw::Color c,
                       int burst = 40);
// An object with an audio source holding one of the game's synthesised clips.
nw::GameObject& sound(nw::Scene& s, nw::GameObject* parent, const std::string& name,
                      const std::string& clip);

// Coin rings: "Ring" (coins only) or "Ring1" (also counted for the end panel).
nw::GameObject& ring(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p,
                     const std::string& tag);
nw::GameObject& bigRing(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
nw::GameObject& coinBonus(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// A brick wall whose pieces wait kinematic until the car reaches its trigger.
nw::GameObject& breakableWall(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
nw::GameObject& hurdle(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// A "Reset" save point; its first child is where a chaser is put back.
nw::GameObject& savePoint(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
nw::GameObject& finishLine(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
nw::GameObject& endPoint(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
nw::GameObject& ball(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
nw::GameObject& helicopter(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// A ramp with a "Move" zone at its lip.
nw::GameObject& stuntRamp(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// A straight piece of tunnel (walls and roof) `length` long, starting at the pose.
nw::GameObject& tunnelPiece(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p, float length);
// A trigger across the road with `tag` ("Enter", "Exit" for tunnel mouths).
nw::GameObject& zone(nw::Scene& s, nw::GameObject& parent, Pose p, const std::string& tag);
nw::GameObject& slowZone(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// A marked patch whose trigger sets off a blast that fails the mission.
nw::GameObject& mine(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// Barrels and a trigger that blows them about, harmlessly.
nw::GameObject& barrels(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// A bull standing on the road that attacks a car running into it; the car is replaced
// by a burning wreck whose blast fails the mission.
nw::GameObject& animal(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// A fragile crate the mission ties onto the car's roof; breaking it off fails the run.
nw::GameObject& cargo(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// A rival car that sets off after a delay and drives the route's `waypoints`.
nw::GameObject& rival(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p,
                      const std::vector<nw::Vec3>& waypoints, int delay);
// Fireworks and the rival's escort for the end of a mission (the rival is `cars[1]`).
nw::GameObject& finale(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p,
                       nw::GameObject& rivalCar);
// A route checkpoint (the caller links the route's order).
nw::GameObject& checkpointGate(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);

}  // namespace scenes::props
