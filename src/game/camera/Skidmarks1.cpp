// The skid-mark field: the ring buffer, the once-only feeder attachment and the mesh
// rebuild. The rebuild writes into the mesh's own arrays, so once they have grown to the
// largest strip set seen it allocates nothing.
#include "game/camera/Skidmarks1.h"

#include <memory>

#include "game/camera/WheelSkidmarks1.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

using nw::Vec3;

int Skidmarks1::AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex) {
    intensity = std::min(intensity, 1.0f);
    const int ring = static_cast<int>(skidmarks.size());  // maxMarks, fixed when created
    if (intensity < 0 || ring == 0) return -1;
    // A number this field never handed out cannot be chained to: it starts a strip.
    if (lastIndex < -1 || lastIndex >= numMarks) lastIndex = -1;
    const auto slot = [ring](int n) { return static_cast<size_t>(n % ring); };
    markSection& c = skidmarks[slot(numMarks)];
    c.pos = pos + normal * groundOffset;
    c.normal = normal;
    c.intensity = intensity;
    c.lastIndex = lastIndex;
    if (lastIndex != -1) {
        markSection& p = skidmarks[slot(lastIndex)];
        Vec3 x = nw::cross(c.pos - p.pos, normal).normalized();
        Vec3 half = x * (markWidth * 0.5f);
        c.posl = c.pos + half;
        c.posr = c.pos - half;
        c.tangent = {x.x, x.y, x.z, 1};
        if (p.lastIndex == -1) {
            // The strip's first section takes its edges at the second section's centre.
            p.tangent = c.tangent;
            p.posl = c.pos + half;
            p.posr = c.pos - half;
        }
    }
    updated = true;
    return numMarks++;
}

nw::MeshPtr Skidmarks1::mesh() const {
    auto* r = gameObject().getComponent<nw::MeshRenderer>();
    return r ? r->mesh : nullptr;
}

void Skidmarks1::awake() {
    if (maxMarks < 1) {
        // A ring of no slots has nowhere to put a section (and n mod 0 is undefined).
        nw::Log::error("Skidmarks1: maxMarks " + std::to_string(maxMarks) + " is below 1; using 1");
        maxMarks = 1;
    }
    skidmarks.assign(static_cast<size_t>(maxMarks), markSection{});
    auto* holder = gameObject().getComponent<nw::MeshRenderer>();
    if (!holder) holder = &gameObject().addComponent<nw::MeshRenderer>();
    if (!holder->mesh) holder->mesh = std::make_shared<nw::Mesh>("skidmarks");
}

void Skidmarks1::start() {
    if (transform().position() != Vec3::zero()) transform().setPosition(Vec3::zero());
}

void Skidmarks1::attachFeeders() {
    for (nw::WheelCollider* w : nw::Engine::current().findObjectsOfType<nw::WheelCollider>()) {
        nw::GameObject& o = w->gameObject();
        // A second field in the scene must not double every strip.
        if (!o.getComponent<WheelSkidmarks1>()) o.addComponent<WheelSkidmarks1>();
    }
    skidmake = true;
}

void Skidmarks1::lateUpdate() {
    if (!skidmake) attachFeeders();
    if (!updated) return;
    updated = false;
    if (nw::MeshPtr m = mesh()) rebuildMesh(*m);
}

void Skidmarks1::rebuildMesh(nw::Mesh& m) const {
    m.clear();
    const int ring = static_cast<int>(skidmarks.size());
    const int limit = std::min(numMarks, ring);
    const auto drawable = [&](const markSection& c) {
        return c.lastIndex != -1 && c.lastIndex > numMarks - ring;
    };
    size_t k = 0;
    for (int i = 0; i < limit; ++i)
        if (drawable(skidmarks[static_cast<size_t>(i)])) ++k;
    m.vertices.resize(4 * k);
    m.normals.resize(4 * k);
    m.tangents.resize(4 * k);
    m.colors.resize(4 * k);
    m.uv.resize(4 * k);
    m.triangles.resize(6 * k);
    size_t seg = 0;
    for (int i = 0; i < limit; ++i) {
        const markSection& c = skidmarks[static_cast<size_t>(i)];
        if (!drawable(c)) continue;
        const markSection& p = skidmarks[static_cast<size_t>(c.lastIndex % ring)];
        const size_t v = 4 * seg;
        m.vertices[v] = p.posl;
        m.vertices[v + 1] = p.posr;
        m.vertices[v + 2] = c.posl;
        m.vertices[v + 3] = c.posr;
        m.normals[v] = m.normals[v + 1] = p.normal;
        m.normals[v + 2] = m.normals[v + 3] = c.normal;
        m.tangents[v] = m.tangents[v + 1] = p.tangent;
        m.tangents[v + 2] = m.tangents[v + 3] = c.tangent;
        m.colors[v] = m.colors[v + 1] = nw::Color{0, 0, 0, p.intensity};
        m.colors[v + 2] = m.colors[v + 3] = nw::Color{0, 0, 0, c.intensity};
        m.uv[v] = {0, 0};
        m.uv[v + 1] = {1, 0};
        m.uv[v + 2] = {0, 1};
        m.uv[v + 3] = {1, 1};
        const int b = static_cast<int>(v);
        const size_t t = 6 * seg;
        const int tri[6] = {b, b + 2, b + 1, b + 2, b + 3, b + 1};
        for (size_t j = 0; j < 6; ++j) m.triangles[t + j] = tri[j];
        ++seg;
    }
    m.recalculateBounds();
    m.markChanged();
}

}  // namespace game
