// Choosing the frame's sun and nearest lamps.
#include "platform/render/FrameLights.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"

namespace nw {

FrameLights pickLights(const std::vector<Light*>& lights, Vec3 eye, int maxPoints) {
    FrameLights f;
    f.sunDir = f.sunDir.normalized();
    std::vector<const Light*> points;
    bool haveSun = false;
    for (const Light* l : lights) {
        if (l->type == LightType::Directional) {
            if (!haveSun) {
                haveSun = true;
                f.sunDir = l->transform().forward();
                f.sun = {l->color.r * l->intensity, l->color.g * l->intensity,
                         l->color.b * l->intensity, 1};
            }
        } else {
            points.push_back(l);
        }
    }
    auto away = [&](const Light* l) { return (l->transform().position() - eye).sqrMagnitude(); };
    std::sort(points.begin(), points.end(),
              [&](const Light* a, const Light* b) { return away(a) < away(b); });
    int n = std::min(static_cast<int>(points.size()), std::clamp(maxPoints, 0, kMaxPointLights));
    for (int i = 0; i < n; ++i) {
        const Light& l = *points[static_cast<size_t>(i)];
        Vec3 p = l.transform().position();
        float* pos = &f.pointPos[i * 3];
        float* col = &f.pointColor[i * 3];
        pos[0] = p.x, pos[1] = p.y, pos[2] = p.z;
        col[0] = l.color.r * l.intensity, col[1] = l.color.g * l.intensity,
        col[2] = l.color.b * l.intensity;
        f.pointRange[i] = std::max(0.01f, l.range);
    }
    f.points = n;
    return f;
}

}  // namespace nw
