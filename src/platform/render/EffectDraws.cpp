// Gathers the per-frame geometry of effect components (particles, trails, 3D text).
#include "platform/core/GameObject.h"
#include "platform/render/DrawItem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneView.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"

namespace nw {

// Appends to `out` without clearing it, so FrameBatches::gather can put its renderer items in
// front and tell the effects by their index. Each item holds bare pointers to what buildMesh and
// drawMaterial return by reference, so those must stay in place for as long as `out` is used.
void collectEffectDraws(const SceneView& view, Vec3 eye, Quat cameraRotation,
                        std::vector<DrawItem>& out) {
    for (ParticleSystem* p : view.particles) {
        if (p->particleCount() == 0) continue;
        DrawItem it;  // particles live in world space
        it.mesh = &p->buildMesh(eye, cameraRotation);
        it.material = &p->drawMaterial();
        out.push_back(it);
    }
    for (TrailRenderer* t : view.trails) {
        // One point spans no segment, so a trail needs two before there is anything to build.
        if (t->positionCount() < 2) continue;
        DrawItem it;
        it.mesh = &t->buildMesh(eye);
        it.material = &t->drawMaterial();
        out.push_back(it);
    }
    for (TextMesh* t : view.texts) {
        if (t->text.empty()) continue;
        // A string that is not empty can still build no vertices, hence this second test.
        const Mesh& m = t->buildMesh();
        if (m.vertices.empty()) continue;
        Transform& tr = t->transform();
        DrawItem it;
        it.mesh = &m;
        it.material = &t->drawMaterial();
        it.rotation = tr.rotation();
        it.scale = tr.lossyScale();
        it.model = Mat4::trs(tr.position(), it.rotation, it.scale);
        out.push_back(it);
    }
}

}  // namespace nw
