// A curve of keyed values over time, evaluated as mainstream engines do: cubic Hermite
// between keys from each key's out tangent and the next key's in tangent, an infinite
// tangent holding the earlier value (a step), and clamp, loop or ping-pong outside the keys.
#pragma once

#include <vector>

namespace nw {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    std::vector<Keyframe> keys;  // in increasing time
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // 0 with no keys; the key's value with one.
    float evaluate(float time) const;

    // A straight line between two keys (tangents are its slope).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Flat at both keys: eases in and out.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float t0, float t1, float value);
};

}  // namespace nw
