// The lights one frame is lit by, picked without GL: the first enabled sun (a default
// afternoon sun when the scene has none) and the lamps nearest the eye, as many as the
// quality tier allows.
#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace nw {

class Light;

inline constexpr int kMaxPointLights = 8;

struct FrameLights {
    Vec3 sunDir{0.35f, -1.0f, 0.45f};  // normalised by pickLights
    Color sun{0.95f, 0.92f, 0.85f, 1};
    int points = 0;
    float pointPos[kMaxPointLights * 3] = {};
    float pointColor[kMaxPointLights * 3] = {};  // colour times intensity
    float pointRange[kMaxPointLights] = {};
};

FrameLights pickLights(const std::vector<Light*>& lights, Vec3 eye, int maxPoints);

}  // namespace nw
