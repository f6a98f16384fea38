// What each quality tier (0 low, 1 the default, 2 high) costs the renderer: the share of the
// window's pixels the 3D scene is drawn at (scaled up after, the interface always drawn at
// full size), multisampling, how many lamps and spots light a pixel, and the sun's shadow
// map. A software rasteriser spends nearly all of a frame filling pixels, so the scale is
// the tiers' main lever.
#pragma once

#include "platform/render/FrameLights.h"

namespace nw {

struct QualityTier {
    float renderScale = 1;  // of the window's width and height
    int samples = 0;        // multisampling; a tier with samples draws at full size
    LightLimits lights;
    int shadowSize = 0;  // texels a side of the sun's shadow map; 0: stand-in patches instead
    int shadowTaps = 0;  // filtered looks into it per pixel: 1 or 4
};

// The tier for a quality level; levels outside 0 to 2 take the nearest tier.
QualityTier qualityTier(int level);

struct PixelSize {
    int width = 1, height = 1;
};

// The scene's pixels for a window of `width` x `height` at `tier` (at least 1 x 1).
PixelSize scenePixels(const QualityTier& tier, int width, int height);

}  // namespace nw
