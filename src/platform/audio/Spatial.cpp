// Equal-power panning and inverse-distance attenuation.
#include "platform/audio/Spatial.h"

#include <algorithm>
#include <cmath>

namespace nw {

EarGains spatialGains(const ListenerPose& listener, const Vec3& at, const SpatialSettings& s) {
    const float blend = std::clamp(s.blend, 0.0f, 1.0f);
    if (blend <= 0) return {1, 1};
    const Vec3 d = at - listener.position;
    const float dist = d.magnitude();
    const float near = std::max(1e-3f, s.minDistance);
    const float far = std::max(near, s.maxDistance);
    float gain = dist <= near ? 1.0f : near / dist;
    if (dist >= far)
        gain = 0;
    else if (dist > 0.8f * far)
        gain *= (far - dist) / (0.2f * far);
    // -1 left, 1 right; a sound on the listener is centred.
    const float side = dist > 1e-4f ? std::clamp(dot(d, listener.right) / dist, -1.0f, 1.0f) : 0;
    // Equal-power, raised so that a sound ahead is as loud as a flat one; no ear above 1.
    const float angle = (side + 1) * 0.25f * kPi;
    const float left = std::min(1.0f, std::sqrt(2.0f) * std::cos(angle)) * gain;
    const float right = std::min(1.0f, std::sqrt(2.0f) * std::sin(angle)) * gain;
    return {1 + (left - 1) * blend, 1 + (right - 1) * blend};
}

}  // namespace nw
