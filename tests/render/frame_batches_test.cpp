// How a frame's renderers are grouped for drawing, without GL: which meshes of a batch are
// drawn instanced, streamed or alone, in what order batches come, and that each instanced
// copy keeps its own pose (drawn, in the offscreen case).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/Camera.h"
#include "platform/render/FrameBatches.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/SceneView.h"
#include "render/OffscreenFixture.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

// A mesh of `n` vertices (a fan of triangles), so tests can cross the stream's size limit.
MeshPtr meshOf(size_t n) {
    auto m = std::make_shared<Mesh>("fan");
    for (size_t i = 0; i < n; ++i) {
        float a = static_cast<float>(i) * 0.01f;
        m->vertices.push_back({std::cos(a), std::sin(a), 0});
    }
    for (size_t i = 1; i + 1 < n; ++i)
        m->triangles.insert(m->triangles.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    m->recalculateBounds();
    return m;
}

class FrameBatchesTest : public EngineTest {
protected:
    SceneView view;
    FrameView frame;
    Scene* scene = nullptr;

    FrameBatchesTest() {
        frame.viewProj = Mat4::perspective(60, 16.0f / 9, 0.3f, 1000) * Mat4::view({}, Quat{});
    }
    MeshRenderer& add(const MeshPtr& mesh, const MaterialPtr& mat, Vec3 at) {
        GameObject& o = scene->create("r");
        o.transform().setPosition(at);
        return o.addComponent<MeshRenderer>(mesh, mat);
    }
    // The batches of a scene that `fill` makes with add().
    FrameBatches gather(const std::function<void()>& fill) {
        build([&](Scene& s) {
            scene = &s;
            fill();
        });
        step();
        lookAtScene(engine, view);
        FrameBatches b;
        b.gather(view, frame);
        return b;
    }
};

TEST_F(FrameBatchesTest, AMeshRepeatedInAnOpaqueBatchIsDrawnInstancedAndTheRestStreamedOrAlone) {
    struct Case {
        const char* what;
        size_t vertices;
        int copies;
        bool transparent;
        size_t instanced, streamed, direct;
    };
    const Case cases[] = {
        {"below the repeat count: streamed", 8, static_cast<int>(kInstanceMin) - 1, false, 0,
         kInstanceMin - 1, 0},
        {"at the repeat count: one run", 8, static_cast<int>(kInstanceMin), false, 1, 0, 0},
        {"a hundred trees: one run", 8, 100, false, 1, 0, 0},
        {"large, alone: its own buffers", kBatchMaxVertices + 1, 1, false, 0, 0, 1},
        {"large and repeated: instanced", kBatchMaxVertices + 1, 5, false, 1, 0, 0},
        {"see-through keeps its order: streamed", 8, 10, true, 0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mat = std::make_shared<Material>("m", Color::grey());
        mat->transparent = c.transparent;
        MeshPtr mesh = meshOf(c.vertices);
        FrameBatches b = gather([&] {
            for (int i = 0; i < c.copies; ++i)
                add(mesh, mat,
                    {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 5, 40});
        });
        ASSERT_EQ(b.batches.size(), 1u);
        const Batch& batch = b.batches[0];
        EXPECT_EQ(batch.instanced.size(), c.instanced);
        EXPECT_EQ(batch.streamed.size(), c.streamed);
        EXPECT_EQ(batch.direct.size(), c.direct);
        if (c.instanced) {
            EXPECT_EQ(batch.instanced[0].items.size(), static_cast<size_t>(c.copies));
            EXPECT_EQ(b.instanceCount, c.copies);
        }
    }
}

TEST_F(FrameBatchesTest, RunsOfSeveralMeshesAndBatchesTakeConsecutivePoses) {
    auto stone = std::make_shared<Material>("stone", Color::grey());
    auto bark = std::make_shared<Material>("bark", Color::red());
    MeshPtr rock = meshOf(6), lamp = meshOf(9), tree = meshOf(12);
    FrameBatches b = gather([&] {
        for (int i = 0; i < 4; ++i) add(rock, stone, {static_cast<float>(i), 0, 20});
        for (int i = 0; i < 5; ++i) add(lamp, stone, {static_cast<float>(i), 1, 20});
        for (int i = 0; i < 6; ++i) add(tree, bark, {static_cast<float>(i), 2, 20});
        add(tree, stone, {0, 3, 20});  // one tree in stone: streamed with the stone batch
    });
    int next = 0, runs = 0;
    for (const Batch& batch : b.batches)
        for (const InstanceRun& run : batch.instanced) {
            EXPECT_EQ(run.firstInstance, next);
            next += static_cast<int>(run.items.size());
            ++runs;
        }
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(next, 15);
    EXPECT_EQ(b.instanceCount, 15);
}

TEST_F(FrameBatchesTest, OpaqueBatchesComeSmallToLargeThenBlendedFarToNear) {
    auto mat = [](const char* n, bool see) {
        auto m = std::make_shared<Material>(n, Color::grey());
        m->transparent = see;
        return m;
    };
    auto big = mat("big", false), small = mat("small", false), near = mat("near", true),
         far = mat("far", true);
    FrameBatches b = gather([&] {
        add(primitives::box(), big, {0, 0, 30}).transform().setLocalScale({20, 1, 20});
        add(primitives::box(), near, {0, 0, 5});
        add(primitives::box(), small, {0, 0, 10});
        add(primitives::box(), far, {0, 0, 50});
    });
    ASSERT_EQ(b.batches.size(), 4u);
    const Material* order[] = {small.get(), big.get(), far.get(), near.get()};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(b.batches[i].material, order[i]) << i;
}

// Within an opaque batch the near shapes come first, streamed or instanced, so the depth
// test spares the pixels they hide; see-through ones keep the order they were gathered in.
TEST_F(FrameBatchesTest, OpaqueShapesOfABatchComeNearToFar) {
    const float depths[] = {40, 10, 70, 25, 55};  // made in this order
    for (int copies : {3, 5}) {                   // streamed, then one instanced run
        SCOPED_TRACE(copies);
        auto mat = std::make_shared<Material>("m", Color::grey());
        FrameBatches b = gather([&] {
            for (int i = 0; i < copies; ++i) add(primitives::box(), mat, {0, 0, depths[i]});
        });
        ASSERT_EQ(b.batches.size(), 1u);
        const Batch& batch = b.batches[0];
        std::vector<const DrawItem*> drawn =
            batch.instanced.empty() ? batch.streamed : batch.instanced[0].items;
        ASSERT_EQ(drawn.size(), static_cast<size_t>(copies));
        for (size_t i = 1; i < drawn.size(); ++i)
            EXPECT_LT(drawn[i - 1]->model.m[14], drawn[i]->model.m[14]) << i;
    }
    auto glass = std::make_shared<Material>("glass", Color::grey());
    glass->transparent = true;
    FrameBatches b = gather([&] {
        for (int i = 0; i < 3; ++i) add(primitives::box(), glass, {0, 0, depths[i]});
    });
    ASSERT_EQ(b.batches.size(), 1u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(b.batches[0].streamed[i]->model.m[14], depths[i]);
}

using InstancedDraw = OffscreenFixture;

// Twelve copies of one box across the view, drawn in one instanced call: each shows red
// where it stands, with the gaps between them left to the sky.
TEST_F(InstancedDraw, EachCopyIsDrawnAtItsOwnPose) {
    auto red = std::make_shared<Material>("red", Color::red());
    red->unlit = true;
    MeshPtr box = primitives::box();
    engine.buildScene("instanced", [&](Scene& s) {
        s.create("cam").addComponent<Camera>().backgroundColor = Color::blue();
        for (int i = 0; i < 12; ++i) {
            GameObject& o = s.create("box");
            o.transform().setPosition({static_cast<float>(i) * 2 - 11, 0, 20});
            // Each its own height, so a copy drawn with another's pose or none shows wrong.
            o.transform().setLocalScale({1, 1.0f + static_cast<float>(i) * 0.2f, 1});
            o.addComponent<MeshRenderer>(box, red);
        }
    });
    drawFrame();
    EXPECT_EQ(session->renderer()->stats().meshDrawCalls, 1);
    EXPECT_EQ(session->renderer()->stats().triangles, 12 * 12);
    // The camera's projection: x = 0.5 + X / (Z tan 30 * aspect) / 2 across the frame.
    auto column = [&](float worldX) {
        float ndc = worldX / (20 * std::tan(30 * kDeg2Rad) * 16.0f / 9);
        return static_cast<int>((ndc * 0.5f + 0.5f) * static_cast<float>(width));
    };
    for (int i = 0; i < 12; ++i) {
        float x = static_cast<float>(i) * 2 - 11;
        SCOPED_TRACE(i);
        Rgba centreOf = at(column(x), height / 2);
        EXPECT_GT(centreOf.r, 200);
        EXPECT_LT(centreOf.b, 40);
        Rgba gap = at(column(x + 1), height / 2);
        EXPECT_GT(gap.b, 200);
        // Taller copies reach higher: the top of copy i is at Y = (1 + 0.2 i) / 2.
        float top = (1.0f + static_cast<float>(i) * 0.2f) / 2;
        float ndcY = (top - 0.15f) / (20 * std::tan(30 * kDeg2Rad));
        int row = static_cast<int>((0.5f - ndcY * 0.5f) * static_cast<float>(height));
        EXPECT_GT(at(column(x), row).r, 200) << "below the top";
    }
}

}  // namespace
}  // namespace nw::test
