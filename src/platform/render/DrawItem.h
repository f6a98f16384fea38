// One thing the renderer draws this frame: a mesh under a material and a model matrix.
// Effects (particles, trails, 3D text) hand their per-frame meshes to the renderer as these.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mat4.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace nw {

struct SceneView;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model;
    Vec3 scale{1, 1, 1};  // for the normal matrix
    Quat rotation;
};

// Components that make geometry each frame add their items here (eye: camera position).
void collectEffectDraws(const SceneView& view, Vec3 eye, Quat cameraRotation,
                        std::vector<DrawItem>& out);

}  // namespace nw
