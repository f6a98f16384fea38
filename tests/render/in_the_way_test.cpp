// Scenery in the way of what a camera watches: the segment test, and the picture, where a
// marked shape between the camera and its subject is drawn see-through and an unmarked one
// (or one off the line, or the same camera with no subject) still hides what is behind it.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ViewBlock.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

TEST(StandsBetween, TheEyeToSubjectSegmentAgainstThePosedBox) {
    const Bounds unit{{0, 0, 0}, {1, 1, 1}};
    struct Case {
        const char* what;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool between;
    };
    const Vec3 eye{0, 1, -10}, subject{0, 1, 10};
    for (const Case& c : {
             Case{"on the line", {0, 1, 0}, {}, {1, 1, 1}, true},
             Case{"beside it", {3, 1, 0}, {}, {1, 1, 1}, false},
             Case{"behind the subject", {0, 1, 14}, {}, {1, 1, 1}, false},
             Case{"behind the eye", {0, 1, -14}, {}, {1, 1, 1}, false},
             Case{"a wide banner reaching the line", {5, 1, 0}, {}, {12, 1, 1}, true},
             Case{"the banner turned along x, off the line",
                  {5, 1, 0},
                  Quat::euler(0, 90, 0),
                  {12, 1, 1},
                  false},
             Case{"a post under the line", {0, -3, 0}, {}, {0.4f, 6, 0.4f}, false},
             Case{"a taller post", {0, -1, 0}, {}, {0.4f, 6, 0.4f}, true},
             Case{"shrunk to nothing", {0, 1, 0}, {}, {0, 0, 0}, false},
         }) {
        EXPECT_EQ(standsBetween(unit, c.position, c.rotation, c.scale, eye, subject), c.between)
            << c.what;
    }
}

class InTheWayDraw : public OffscreenFixture {};

// A red box watched from 12 m with a green wall half way: the centre pixel tells which
// shows.
TEST_F(InTheWayDraw, AMarkedShapeBetweenTheCameraAndItsSubjectIsSeenThrough) {
    struct Case {
        const char* what;
        bool marked, watching;
        float wallX;
        bool redShows;
    };
    for (const Case& c :
         {Case{"marked, in the way", true, true, 0, true},
          Case{"not marked", false, true, 0, false}, Case{"no subject", true, false, 0, false},
          Case{"marked, off the line", true, true, 3, true}}) {
        SCOPED_TRACE(c.what);
        engine.buildScene("inTheWay", [&](Scene& s) {
            GameObject& car = s.create("car");
            car.transform().setPosition({0, 1, 12});
            car.transform().setLocalScale({4, 4, 1});
            car.addComponent<MeshRenderer>(primitives::box(),
                                           std::make_shared<Material>("red", Color{1, 0, 0, 1}))
                .material()
                .unlit = true;
            GameObject& wall = s.create("wall");
            wall.transform().setPosition({c.wallX, 1, 6});
            wall.transform().setLocalScale({2, 2, 0.3f});
            auto& r = wall.addComponent<MeshRenderer>(
                primitives::box(), std::make_shared<Material>("green", Color{0, 1, 0, 1}));
            r.material().unlit = true;
            r.fadeWhenInTheWay = c.marked;
            GameObject& cam = s.create("cam");
            cam.transform().setPosition({0, 1, 0});
            auto& camera = cam.addComponent<Camera>();
            camera.subjectHeight = 0;
            if (c.watching) camera.subject = car.transform();
        });
        drawFrame();
        Rgba px = centre();
        EXPECT_EQ(px.r > px.g + 40, c.redShows) << px.r << " " << px.g << " " << px.b;
        if (!c.redShows) {
            EXPECT_GT(px.g, 200) << "the wall hides the car";
        }
    }
}

}  // namespace
}  // namespace nw::test
