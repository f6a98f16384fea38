// Which lamps and spots a frame is lit by: the nearest whose reach touches the view, so the
// tier's few places are not taken by lamps lighting nothing in sight.
#include <gtest/gtest.h>

#include "platform/render/FrameBatches.h"
#include "platform/render/FrameLights.h"
#include "platform/render/Light.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

using FrameLightsTest = EngineTest;

TEST_F(FrameLightsTest, LampsOutOfReachOfTheViewTakeNoPlace) {
    // The camera at the origin looking along +Z.
    Frustum view(Mat4::perspective(60, 16.0f / 9, 0.3f, 300) * Mat4::view({}, Quat{}));
    struct Lamp {
        const char* what;
        Vec3 at;
        float range;
        bool lit;
    };
    const Lamp lamps[] = {
        {"just behind, out of reach", {0, 0, -6}, 4, false},
        {"behind, to the side", {8, 0, -3}, 5, false},
        {"just behind, reaching ahead", {0, 0, -2}, 6, true},
        {"far ahead", {0, 0, 120}, 10, true},
        {"beyond the far plane, reaching it", {0, 0, 305}, 10, true},
        {"far beyond the far plane", {0, 0, 400}, 10, false},
    };
    for (LightType kind : {LightType::Point, LightType::Spot}) {
        SCOPED_TRACE(kind == LightType::Spot ? "spots" : "lamps");
        std::vector<Light*> lights;
        build([&](Scene& s) {
            for (const Lamp& l : lamps) {
                GameObject& o = s.create(l.what);
                o.transform().setPosition(l.at);
                Light& light = o.addComponent<Light>();
                light.type = kind;
                light.range = l.range;
                lights.push_back(&light);
            }
        });
        FrameLights f = pickLights(lights, {}, {2, 2}, false, &view);
        // Two places: the two nearest that light something in view, the near ones behind
        // the camera passed over.
        const float* pos = kind == LightType::Spot ? f.spotPos : f.pointPos;
        ASSERT_EQ(kind == LightType::Spot ? f.spots : f.points, 2);
        EXPECT_FLOAT_EQ(pos[2], -2);
        EXPECT_FLOAT_EQ(pos[5], 120);
        // With room for all, only those in reach.
        f = pickLights(lights, {}, {8, 4}, false, &view);
        int count = kind == LightType::Spot ? f.spots : f.points;
        int want = 0;
        for (const Lamp& l : lamps) want += l.lit;
        EXPECT_EQ(count, want);
    }
}

}  // namespace
}  // namespace nw::test
