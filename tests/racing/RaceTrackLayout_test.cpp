// What the opponents' probes find on each shipped circuit's track: in a corner's turn zone
// the inside half of the road is "TurnLower" and the outside "TurnUpper", the verges are
// grass named by the side of the car they lie on; on the straights the probe finds the
// world generator's road and run-off over its verges; every zone aims at an axis, and the
// zones on a straight turn the way the corner before them did.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "game/racing/TurnAngleTrigger.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "racing/RaceFixture.h"
#include "scenes/CircuitData.h"
#include "scenes/MissionProps.h"
#include "scenes/RaceTrack.h"

namespace nw::test {
namespace {

class RaceTrackLayout : public RaceTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        build([](Scene&) {});
        circuitWorld(GetParam());
        circuit_ = scenes::loadCircuit(GetParam());
        ASSERT_TRUE(circuit_);
        track_ = scenes::buildRaceTrack(scene(), kit_, &*circuit_);
        steps(1);  // the colliders take their places in the physics world
    }
    // What a probe straight down finds at that distance and offset: "tag/name".
    std::string under(float d, float offset) {
        Vec3 top = track_.path->place(d, offset, 3);
        RaycastHit hit;
        if (!Physics::raycast(top, Vec3{0, -1, 0}, 10, hit)) return "nothing";
        const GameObject& o = hit.collider->gameObject();
        return o.tag() + "/" + o.name();
    }
    scenes::props::Kit kit_;
    std::optional<scenes::Circuit> circuit_;
    scenes::RaceTrack track_;
};

TEST_P(RaceTrackLayout, TheProbesFindTheSurfacesTheCornerAssistSteersBy) {
    const scenes::Circuit& c = *circuit_;
    const float half = c.width / 2, verge = half + c.verge / 2;
    auto spans = scenes::cornerSpans(c, *track_.path);
    for (size_t i = 0; i < spans.size(); ++i) {
        const scenes::CircuitCorner& k = c.corners[spans[i].corner];
        SCOPED_TRACE("corner " + std::to_string(spans[i].corner));
        const float mid = track_.path->distanceOf(k.arcMiddle);
        const float inside = k.left ? -1.0f : 1.0f;
        EXPECT_EQ(under(mid, inside * half / 2).rfind("TurnLower/", 0), 0u)
            << under(mid, inside * half / 2);
        EXPECT_EQ(under(mid, -inside * half / 2).rfind("TurnUpper/", 0), 0u);
        EXPECT_EQ(under(mid, verge), "Grass/grassLower");
        EXPECT_EQ(under(mid, -verge), "Grass/grassUpper");
        // Halfway along the straight after it.
        float next = spans[(i + 1) % spans.size()].from;
        if (next < spans[i].to) next += track_.path->length();
        const float straight = (spans[i].to + next) / 2;
        // The generator's road itself; run-off over its verges.
        EXPECT_EQ(under(straight, 0), "Road/" + std::string(GetParam()) + ":surface");
        EXPECT_EQ(under(straight, verge), "Road/runoff");
        EXPECT_EQ(under(straight, -verge), "Road/runoff");
    }
    int corners = 0, holds = 0;
    for (auto* t : track_.root->getComponentsInChildren<game::TurnAngleTrigger>()) {
        EXPECT_EQ(std::fmod(t->targetAngle, 90.0f), 0) << t->gameObject().name();
        EXPECT_EQ(t->isLeft, t->steerAmount < 0) << t->gameObject().name();
        const std::string& name = t->gameObject().name();
        if (name.rfind("turnZone", 0) == 0) ++corners;
        if (name.rfind("holdZone", 0) == 0) {
            ++holds;
            // A hold zone's heading is the road's where it stands.
            Vec3 at = t->transform().position();
            float best = 0, bestSq = 1e30f;
            for (float d = 0; d < track_.path->length(); d += 1) {
                Vec3 q = track_.path->at(d).position - at;
                if (q.x * q.x + q.z * q.z < bestSq) {
                    bestSq = q.x * q.x + q.z * q.z;
                    best = d;
                }
            }
            EXPECT_NEAR(std::fabs(Mathf::deltaAngle(track_.path->headingAt(best), t->targetAngle)),
                        0, 1)
                << name;
            // It turns the way the corner before it did.
            const scenes::CornerSpan* before = &spans.back();
            for (const auto& span : spans)
                if (span.from <= best) before = &span;
            EXPECT_EQ(t->isLeft, c.corners[before->corner].left) << name;
        }
    }
    EXPECT_EQ(corners, static_cast<int>(c.corners.size()));
    EXPECT_GE(holds, corners);
}

class CheckpointPlacing : public RaceTest {};

TEST_F(CheckpointPlacing, ACheckpointInACornersTurnZoneIsLoggedWithItsFile) {
    build([](Scene&) {});
    // A square lap of 200 m legs from 20 m past its last corner: the first corner's zone
    // starts about 146 m on, and the last corner's zone runs on past the seam to about 14 m.
    const std::string square =
        R"({"road": [{"at": [80, 0, 0]}, {"at": [-100, 0, 0], "radius": 10},
            {"at": [-100, 0, 200], "radius": 10}, {"at": [100, 0, 200], "radius": 10},
            {"at": [100, 0, 0], "radius": 10}], "checkpoints": [40, 150, 280, 5]})";
    auto c = scenes::readCircuit(square, "square");
    ASSERT_TRUE(c);
    scenes::props::Kit kit;
    Log::clear();
    scenes::buildRaceTrack(scene(), kit, &*c);
    EXPECT_FALSE(Log::contains("checkpoint 0 lies", LogLevel::Error));
    EXPECT_TRUE(Log::contains("circuits/square.json: checkpoint 1 lies in a corner's turn zone",
                              LogLevel::Error));
    EXPECT_FALSE(Log::contains("checkpoint 2 lies", LogLevel::Error));
    EXPECT_TRUE(Log::contains("checkpoint 3 lies", LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Shipped, RaceTrackLayout,
                         ::testing::Values("oval", "hairpins", "climb", "banked"));

}  // namespace
}  // namespace nw::test
