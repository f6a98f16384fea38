// Curve evaluation.
#include "platform/math/AnimationCurve.h"

#include <cmath>

#include "platform/math/Math.h"

namespace nw {
namespace {

// Folds a time outside the keys back into [start, start + span]; the caller has already made sure
// span is positive. With start 1 and span 2, t = 3.5 loops to 1.5 and ping-pongs to 2.5.
float wrap(float t, float start, float span, WrapMode mode) {
    if (mode == WrapMode::Loop) return start + Mathf::repeat(t - start, span);
    // Ping-pong: forward over one span, back over the next.
    float r = Mathf::repeat(t - start, 2 * span);
    return start + (r <= span ? r : 2 * span - r);
}

}  // namespace

float AnimationCurve::evaluate(float t) const {
    if (keys.empty()) return 0;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    // NaN and both infinities take the first value whatever the wrap modes, since no segment could
    // be found for them.
    if (keys.size() == 1 || !std::isfinite(t)) return first.value;
    float span = last.time - first.time;
    if (span <= 0) return first.value;
    if (t < first.time) {
        if (preWrapMode == WrapMode::Clamp) return first.value;
        t = wrap(t, first.time, span, preWrapMode);
    } else if (t > last.time) {
        if (postWrapMode == WrapMode::Clamp) return last.value;
        t = wrap(t, first.time, span, postWrapMode);
    }
    // The scan stops at the last segment at the latest, so keys[i] exists. A time equal to a key's
    // picks the segment ending there.
    size_t i = 1;
    while (i + 1 < keys.size() && t > keys[i].time) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float dt = b.time - a.time;
    if (dt <= 0 || t >= b.time) return b.value;  // on a key: its own value, even stepped
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // Tangents are slopes per unit of time, so they are scaled by dt to suit s, which runs from 0
    // to 1.
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time have no slope; evaluate then returns v0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

}  // namespace nw
