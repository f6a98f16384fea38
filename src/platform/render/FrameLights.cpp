// Choosing the frame's sun and nearest lamps and spots.
#include "platform/render/FrameLights.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/FrameBatches.h"
#include "platform/render/Light.h"

namespace nw {
namespace {

void put(float* out, Vec3 v) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}
// Intensity is folded into the colour here, so the shader has no separate term for it.
void put(float* out, const Light& l) {
    out[0] = l.color.r * l.intensity, out[1] = l.color.g * l.intensity,
    out[2] = l.color.b * l.intensity;
}

}  // namespace

// Sorts the lights into one sun, points and spots, then copies the nearest of each into flat
// arrays, three floats to a vector. Slots past `points` and `spots` stay zero.
FrameLights pickLights(const std::vector<Light*>& lights, Vec3 eye, LightLimits limits, bool dark,
                       const Frustum* view) {
    FrameLights f;
    // The default direction is not of unit length, and the shaders use it as it is in dot
    // products.
    f.sunDir = f.sunDir.normalized();
    std::vector<const Light*> points, spots;
    bool haveSun = false;
    for (const Light* l : lights) {
        if (l->type == LightType::Directional) {
            // The first directional light wins; later ones are passed over and do not count as
            // lamps.
            if (!haveSun) {
                haveSun = true;
                f.sunDir = l->transform().forward();
                f.sun = {l->color.r * l->intensity, l->color.g * l->intensity,
                         l->color.b * l->intensity, 1};
            }
        } else if ((!l->onlyInTheDark || dark) &&
                   (!view || view->touches(l->transform().position(), std::max(0.01f, l->range)))) {
            (l->type == LightType::Spot ? spots : points).push_back(l);
        }
    }
    auto away = [&](const Light* l) { return (l->transform().position() - eye).sqrMagnitude(); };
    // Bounded by the list, the tier and the array: 12 lamps with a limit of 20 and a cap of 8 give
    // 8, and a negative limit gives 0. Only the first n are put in order.
    auto nearest = [&](std::vector<const Light*>& v, int most, int cap) {
        int n = std::min(static_cast<int>(v.size()), std::clamp(most, 0, cap));
        std::partial_sort(v.begin(), v.begin() + n, v.end(),
                          [&](const Light* a, const Light* b) { return away(a) < away(b); });
        return n;
    };
    f.points = nearest(points, limits.points, kMaxPointLights);
    for (int i = 0; i < f.points; ++i) {
        const Light& l = *points[static_cast<size_t>(i)];
        put(&f.pointPos[i * 3], l.transform().position());
        put(&f.pointColor[i * 3], l);
        // The shader divides by the range, so it must not be zero.
        f.pointRange[i] = std::max(0.01f, l.range);
    }
    f.spots = nearest(spots, limits.spots, kMaxSpotLights);
    for (int i = 0; i < f.spots; ++i) {
        const Light& l = *spots[static_cast<size_t>(i)];
        put(&f.spotPos[i * 3], l.transform().position());
        put(&f.spotDir[i * 3], l.transform().forward());
        put(&f.spotColor[i * 3], l);
        f.spotRange[i] = std::max(0.01f, l.range);
        // A 60 degree spot has a half angle of 30: its edge cosine is 0.866, and full light starts
        // within 24 degrees, at 0.914. The lower clamp keeps the two cosines apart, as smoothstep
        // is undefined for equal edges.
        float half = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
        f.spotCone[i * 2] = std::cos(half);
        f.spotCone[i * 2 + 1] = std::cos(half * 0.8f);
    }
    return f;
}

}  // namespace nw
