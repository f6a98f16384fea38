// The frame's batches: culling, fading what stands in the way, grouping by material and
// choosing, for each mesh of a batch, the stream, a draw of its own or an instanced draw.
#include "platform/render/FrameBatches.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneView.h"
#include "platform/render/Signature.h"
#include "platform/render/ViewBlock.h"

namespace nw {
namespace {

constexpr float kInTheWayAlpha = 0.2f;  // a shape in the subject's way, drawn see-through

// The margin under 1 absorbs rounding, while one 8-bit step down (254/255, about 0.996) already
// counts as see-through. A mesh without colours gives false.
bool hasVertexAlpha(const Mesh& m) {
    return std::any_of(m.colors.begin(), m.colors.end(),
                       [](const Color& c) { return c.a < 0.999f; });
}

// Mirrored axes have negative scales, so sizes are compared: (1, -3, 2) gives 3. Taking the
// largest axis keeps a scaled bounding sphere around an unevenly stretched mesh.
float largestScale(Vec3 s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace

// A clip-space point is inside when -w <= x <= w (likewise y and z), so w + x >= 0 and w - x >= 0
// are each a plane. Dividing by the normal's length turns the plane sum into a true distance,
// which touches() needs to compare it with a radius.
Frustum::Frustum(const Mat4& vp) {
    // Rows of the column-major matrix; planes are row 3 plus or minus rows 0 to 2.
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side) {
            float* p = planes[i * 2 + side];
            float sign = side ? -1.0f : 1.0f;
            for (int c = 0; c < 4; ++c) p[c] = vp.at(3, c) + sign * vp.at(i, c);
            float n = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (n > 0)
                for (int c = 0; c < 4; ++c) p[c] /= n;
        }
}

// Fails only for a sphere wholly behind one plane: with radius 2, a centre 1.5 behind passes and
// one 2.5 behind does not. A sphere just off a corner of the frustum can pass, which costs a draw
// but drops nothing visible.
bool Frustum::touches(Vec3 centre, float radius) const {
    for (const auto& p : planes)
        if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
    return true;
}

// A mesh's bounding sphere in its own space, worked out from its vertices (whatever its
// stored bounds say) and again only when the mesh changes.
const FrameBatches::Sphere& FrameBatches::sphereOf(const MeshPtr& mesh) {
    // Only entries whose mesh has died are dropped, so the map can stay above this size while that
    // many meshes live.
    if (spheres_.size() > 4096) {  // meshes come and go with scenes: forget the gone
        for (auto it = spheres_.begin(); it != spheres_.end();)
            it = it->second.owner.expired() ? spheres_.erase(it) : std::next(it);
    }
    // The key is a bare address, which a new mesh may reuse after an old one is freed. Comparing
    // the locked weak pointer catches that, where version and vertex count alone might happen to
    // match.
    Sphere& s = spheres_[mesh.get()];
    if (s.owner.lock() == mesh && s.version == mesh->version() &&
        s.vertexCount == mesh->vertices.size())
        return s;
    s.owner = mesh;
    s.version = mesh->version();
    s.vertexCount = mesh->vertices.size();
    Vec3 lo = mesh->vertices.empty() ? Vec3{} : mesh->vertices[0], hi = lo;
    for (const Vec3& v : mesh->vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // The sphere round the bounding box: it holds every vertex but need not be the tightest one. A
    // cube of side 2 gets radius 1.73; a mesh with no vertices gets radius 0 at its origin.
    s.centre = (lo + hi) * 0.5f;
    s.radius = (hi - lo).magnitude() * 0.5f;
    return s;
}

// A see-through copy of `m`, remade every frame from it, for scenery in the way.
const Material& FrameBatches::faded(const Material& m) {
    // Adding to an unordered_map does not move its elements, so pointers already stored in items_
    // stay good. Renderers sharing a material share the one copy too, and so can still share a
    // batch.
    Material& f = faded_[&m];
    f = m;
    f.transparent = true;
    Color c = m.color();
    // Scales the alpha the material already has: 0.5 becomes 0.1.
    c.a *= kInTheWayAlpha;
    f.setColor(c);
    return f;
}

// Collects renderer items, then effect items, signs them all, groups them into batches, sorts the
// batches and splits each one. The batches point into items_ and faded_, so they are good only
// until the next call.
void FrameBatches::gather(const SceneView& scene, const FrameView& view) {
    static const Material kDefault("default", Color{0.8f, 0.8f, 0.8f, 1});
    Frustum frustum(view.viewProj);
    items_.clear();
    near_.clear();
    std::vector<MeshPtr> owners;
    std::vector<bool> casts;
    // Must come before the loop below, which stores pointers into this map in items_.
    if (faded_.size() > 256) faded_.clear();  // copies of materials gone
    for (MeshRenderer* r : scene.renderers) {
        if (!r->mesh || r->mesh->vertices.empty()) continue;
        const Material* mat = r->sharedMaterial() ? r->sharedMaterial().get() : &kDefault;
        if (mat->shadowStandIn && !view.standIns) continue;
        Transform& t = r->transform();
        DrawItem it;
        it.mesh = r->mesh.get();
        it.material = mat;
        it.rotation = t.rotation();
        it.scale = t.lossyScale();
        it.model = Mat4::trs(t.position(), it.rotation, it.scale);
        const Sphere& sphere = sphereOf(r->mesh);
        float radius = sphere.radius * largestScale(it.scale);
        if (!frustum.touches(it.model.point(sphere.centre), radius)) continue;
        if (r->fadeWhenInTheWay && view.watched &&
            standsBetween(r->mesh->bounds, t.position(), it.rotation, it.scale, view.eye,
                          *view.watched))
            it.material = &faded(*it.material);
        // items_, near_, owners and casts grow together, so one index serves all four; anything
        // that skips a renderer has to do so before this point.
        items_.push_back(it);
        near_.push_back((it.model.point(sphere.centre) - view.eye).sqrMagnitude());
        owners.push_back(r->mesh);
        // With the default extent of 90, a shape of radius 45 or more receives shadows but casts
        // none.
        casts.push_back(r->castShadows && radius < view.shadowExtent * 0.5f);
    }
    renderers = static_cast<int>(items_.size());
    // Marks the border in items_: from this index on they are effects, with no entry in near_,
    // owners or casts.
    size_t fromRenderers = items_.size();
    collectEffectDraws(scene, view.eye, view.rotation, items_);
    Signature sig;
    for (const DrawItem& it : items_) {
        const Material& m = *it.material;
        // A material can be edited in place, so its address alone would not show a change; the
        // values that affect the picture are added as well.
        sig.add(it.mesh).add(it.mesh->version()).add(it.material).add(m.color());
        sig.add(m.textureOffset).add(m.textureScale).add(std::hash<std::string>{}(m.texture));
        sig.add(static_cast<int>(m.unlit) | static_cast<int>(m.transparent) << 1 |
                static_cast<int>(m.additive) << 2)
            .add(m.gloss)
            .add(it.model.m);
    }
    signature = sig.value;

    batches.clear();
    // Maps to a position, not a pointer, since `batches` may move its elements as it grows. A
    // material used by both casting and non-casting shapes gets a batch for each.
    std::map<std::tuple<const Material*, bool, bool>, size_t> index;
    for (size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& it = items_[i];
        bool effect = i >= fromRenderers, cast = !effect && casts[i];
        auto [pos, fresh] = index.try_emplace({it.material, cast, effect}, batches.size());
        if (fresh) {
            Batch b;
            b.material = it.material;
            b.blended = it.material->transparent || it.material->additive ||
                        it.material->color().a < 0.999f;
            b.casts = cast;
            b.effect = effect;
            batches.push_back(std::move(b));
        }
        Batch& b = batches[pos->second];
        // One mesh with see-through vertices turns the whole batch blended, even for entries
        // already in it.
        if (!b.blended && hasVertexAlpha(*it.mesh)) b.blended = true;
        Vec3 c{it.model.m[12], it.model.m[13], it.model.m[14]};
        b.distance = std::max(b.distance, (c - view.eye).sqrMagnitude());
        b.extent = std::max(b.extent, it.mesh->bounds.size.magnitude() * largestScale(it.scale));
        // Points into items_, which must not grow or be reordered from here on.
        b.entries.push_back({&it, effect ? MeshPtr{} : owners[i]});
    }
    // Opaque shapes near to far within a batch: what the first ones hide is not shaded.
    auto nearness = [&](const DrawItem* it) {
        // The pointer's offset from the start of items_ is the item's index. near_ covers
        // renderers only, so effect batches must not be sorted with this.
        return near_[static_cast<size_t>(it - items_.data())];
    };
    for (Batch& b : batches) {
        // Settled only now, because a later mesh may have turned the batch blended after `casts`
        // was set.
        b.casts = b.casts && !b.blended;
        if (!b.blended && !b.effect)
            std::stable_sort(b.entries.begin(), b.entries.end(), [&](const auto& x, const auto& y) {
                return nearness(x.first) < nearness(y.first);
            });
    }
    // Stable, so batches that tie keep the order in which they were gathered and do not swap
    // places between frames of the same scene.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        if (a.blended != b.blended) return !a.blended;
        if (a.blended && a.effect != b.effect) return !a.effect;
        return a.blended ? a.distance > b.distance : a.extent < b.extent;
    });
    // Runs after the sort, so the instance numbers handed out by split() follow the drawing order.
    instanceCount = 0;
    for (Batch& b : batches) split(b);
}

// Blended batches keep their gathered order (they are not sorted within), so only opaque
// ones are drawn instanced.
void FrameBatches::split(Batch& b) {
    // Cleared for blended batches too: the last loop looks in it, and leftovers from the batch
    // before would drop meshes from this one.
    runIndex_.clear();
    if (!b.blended) {
        // Counts first and places afterwards, since a mesh's first copy cannot know how many
        // follow. Three copies are drawn the ordinary way; a fourth makes them a run.
        uses_.clear();
        for (const auto& [it, owner] : b.entries)
            if (owner) ++uses_[owner.get()];
        for (const auto& [it, owner] : b.entries) {
            if (!owner || uses_[owner.get()] < kInstanceMin) continue;
            auto [pos, fresh] = runIndex_.try_emplace(owner.get(), b.instanced.size());
            if (fresh) b.instanced.push_back({owner, {}, 0});
            b.instanced[pos->second].items.push_back(it);
        }
        for (InstanceRun& run : b.instanced) {
            // A running total over all batches: runs of 5 and 7 poses start at 0 and 5 and leave
            // the count at 12.
            run.firstInstance = instanceCount;
            instanceCount += static_cast<int>(run.items.size());
        }
    }
    // Whatever is in no run lands in exactly one list. Effects have no owner and are streamed
    // whatever their size; an owned mesh of exactly 4096 vertices is still streamed.
    for (const auto& [it, owner] : b.entries) {
        if (owner && runIndex_.count(owner.get())) continue;
        if (owner && it->mesh->vertices.size() > kBatchMaxVertices)
            b.direct.push_back({owner, it});
        else
            b.streamed.push_back(it);
    }
}

}  // namespace nw
