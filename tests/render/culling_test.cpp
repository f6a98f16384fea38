// What the camera cannot see is left out before batching: behind it, beside it and past
// its far plane. A mesh is judged by its vertices, so one whose stored bounds were never
// worked out, or whose vertices moved, still shows while on screen.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

class Culling : public OffscreenFixture {};

TEST_F(Culling, OnlyWhatTheCameraCanSeeIsDrawn) {
    auto grey = std::make_shared<Material>("grey", Color::grey());
    auto red = std::make_shared<Material>("red", Color::red());
    std::shared_ptr<Mesh> unbounded;
    engine.buildScene("cull", [&](Scene& s) {
        s.create("Cam").addComponent<Camera>().farClipPlane = 100;
        const Vec3 places[] = {
            {0, 0, 10},     // ahead: drawn
            {0, 0, -10},    // behind
            {60, 0, 10},    // far beside the view
            {0, 0, 150},    // past the far plane
            {0, 0, 101.2f}  // its centre past the far plane, its near face inside: drawn
        };
        for (Vec3 p : places) {
            GameObject& o = s.create("box");
            o.transform().setPosition(p);
            o.transform().setLocalScale({3, 3, 3});
            o.addComponent<MeshRenderer>(primitives::box(), grey);
        }
        // Vertices far from the object's origin and no bounds worked out: the origin is
        // behind the camera, the triangle in front of it.
        unbounded = std::make_shared<Mesh>("offset");
        unbounded->vertices = {{-1, -1, 20}, {1, -1, 20}, {0, 1, 20}};
        unbounded->triangles = {0, 1, 2};
        GameObject& o = s.create("offset");
        o.transform().setPosition({0, 0, -15});
        o.addComponent<MeshRenderer>(unbounded, red);
    });
    drawFrame();
    EXPECT_EQ(session->renderer()->stats().renderers, 3);
    EXPECT_GT(centre().r, 120);  // the red triangle, nearer than the first box

    // The triangle moved out of sight, its mesh marked changed: no longer drawn.
    for (Vec3& v : unbounded->vertices) v.z = -20;
    unbounded->markChanged();
    drawFrame();
    EXPECT_EQ(session->renderer()->stats().renderers, 2);
}

}  // namespace
}  // namespace nw::test
