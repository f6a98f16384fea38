// What one camera's frame draws, worked out without GL: the renderers whose bounding
// spheres touch the view, and the effects' meshes, grouped by material into batches in
// drawing order. Within a batch each mesh is streamed (small meshes, baked into the frame's
// shared vertex stream), drawn alone (large ones) or drawn instanced (one mesh repeated
// across the batch, as trees, rocks and lamps are), so a hundred copies cost one call.
// The frame's signature sums up everything gathered, so a view that did not change (a
// still menu) need not be drawn again.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawItem.h"
#include "platform/render/Mat4.h"

namespace nw {

struct SceneView;

// Meshes above this many vertices keep their own buffers instead of joining the stream.
inline constexpr size_t kBatchMaxVertices = 4096;
// A mesh that appears this often in one opaque batch is drawn instanced.
inline constexpr size_t kInstanceMin = 4;

// The six planes of a view-projection's frustum (a x + b y + c z + d >= 0 inside).
struct Frustum {
    float planes[6][4];
    explicit Frustum(const Mat4& viewProj);
    bool touches(Vec3 centre, float radius) const;
};

struct FrameView {
    Mat4 viewProj;
    Vec3 eye;
    Quat rotation;
    bool standIns = false;        // draw the stand-in shadow patches (no shadow map)
    std::optional<Vec3> watched;  // the camera's subject: scenery in the way is faded
    float shadowExtent = 90;      // larger things only receive shadows
};

// One mesh repeated in a batch, each copy with its own pose.
struct InstanceRun {
    MeshPtr mesh;
    std::vector<const DrawItem*> items;
    int firstInstance = 0;  // its poses in the frame's instance buffer
};

struct Batch {
    const Material* material = nullptr;
    bool blended = false, casts = false, effect = false;
    float distance = 0;  // farthest item, for ordering blended batches
    float extent = 0;    // largest item, for ordering opaque batches
    std::vector<std::pair<const DrawItem*, MeshPtr>> entries;  // owner empty for effects
    std::vector<const DrawItem*> streamed;
    int first = 0, count = 0;  // the streamed meshes' indices in the frame's stream
    std::vector<std::pair<MeshPtr, const DrawItem*>> direct;
    std::vector<InstanceRun> instanced;
};

class FrameBatches {
public:
    // Rebuilds `batches` for this view: opaque batches small to large (the ground and other
    // huge shapes, mostly behind the rest, lose their hidden pixels to the depth test), then
    // the scene's blended batches far to near, then the effects' blended ones.
    void gather(const SceneView& scene, const FrameView& view);

    std::vector<Batch> batches;
    uint64_t signature = 0;  // of every item's mesh, its version, material and pose
    int renderers = 0;       // renderers that passed the frustum test
    int instanceCount = 0;   // poses in all instance runs

private:
    struct Sphere {
        std::weak_ptr<const Mesh> owner;
        uint64_t version = 0;
        size_t vertexCount = 0;
        Vec3 centre;
        float radius = 0;
    };
    const Sphere& sphereOf(const MeshPtr& mesh);
    const Material& faded(const Material& m);
    void split(Batch& b);

    std::vector<DrawItem> items_;
    std::vector<float> near_;  // each renderer item: its centre's squared distance from the eye
    std::unordered_map<const Mesh*, Sphere> spheres_;
    std::unordered_map<const Material*, Material> faded_;
    std::unordered_map<const Mesh*, size_t> runIndex_, uses_;
};

}  // namespace nw
