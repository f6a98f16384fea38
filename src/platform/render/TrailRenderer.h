// A ribbon left behind a moving object (skid and nitro trails): points older than `time`
// fade out; the ribbon turns to face the camera.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace nw {

class TrailRenderer final : public Behaviour {
public:
    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0;
    float minVertexDistance = 0.1f;
    Color color = Color::white();
    bool emitting = true;
    MaterialPtr material;

    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void lateUpdate() override;
    const Mesh& buildMesh(Vec3 eye);
    const Material& drawMaterial();

private:
    struct Point {
        Vec3 position;
        double born;
    };
    std::vector<Point> points_;
    Mesh mesh_{"trail"};
};

}  // namespace nw
