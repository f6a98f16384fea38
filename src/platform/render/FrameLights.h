// The lights one frame is lit by, picked without GL: the first enabled sun (a default
// afternoon sun when the scene has none), the lamps and the spots nearest the eye whose
// reach touches the view, as many of each as the quality tier allows (every lamp picked
// costs every lit pixel, so one lighting nothing in sight must not take a place). Lights
// marked for the dark are left out unless the scene is dark.
#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace nw {

class Light;
struct Frustum;

inline constexpr int kMaxPointLights = 8;
inline constexpr int kMaxSpotLights = 4;

struct FrameLights {
    Vec3 sunDir{0.35f, -1.0f, 0.45f};  // normalised by pickLights
    Color sun{0.95f, 0.92f, 0.85f, 1};
    int points = 0;
    float pointPos[kMaxPointLights * 3] = {};
    float pointColor[kMaxPointLights * 3] = {};  // colour times intensity
    float pointRange[kMaxPointLights] = {};
    int spots = 0;
    float spotPos[kMaxSpotLights * 3] = {};
    float spotDir[kMaxSpotLights * 3] = {};
    float spotColor[kMaxSpotLights * 3] = {};
    float spotRange[kMaxSpotLights] = {};
    float spotCone[kMaxSpotLights * 2] = {};  // cosines of the half angles: edge, full light
};

struct LightLimits {
    int points = kMaxPointLights;
    int spots = kMaxSpotLights;
};

// `view`, when given, leaves out lamps and spots whose range does not reach into it.
FrameLights pickLights(const std::vector<Light*>& lights, Vec3 eye, LightLimits limits, bool dark,
                       const Frustum* view = nullptr);

}  // namespace nw
