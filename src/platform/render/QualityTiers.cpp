// The quality tiers' table.
#include "platform/render/QualityTiers.h"

#include <algorithm>
#include <cmath>

namespace nw {

QualityTier qualityTier(int level) {
    switch (std::clamp(level, 0, 2)) {
        case 0:  // a quarter of the pixels, two lamps and spots, no shadow map
            return {0.5f, 0, {2, 2}, 0, 0};
        case 1:  // a little over half the pixels; the shadow's edge from one filtered look
            return {0.75f, 0, {kMaxPointLights, kMaxSpotLights}, 1024, 1};
        default:
            return {1.0f, 4, {kMaxPointLights, kMaxSpotLights}, 2048, 4};
    }
}

PixelSize scenePixels(const QualityTier& tier, int width, int height) {
    // A multisample resolve cannot scale, so a tier with samples draws at the window's size.
    float scale = tier.samples > 0 ? 1.0f : std::clamp(tier.renderScale, 0.1f, 1.0f);
    auto scaled = [scale](int n) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(n) * scale)));
    };
    return {scaled(width), scaled(height)};
}

}  // namespace nw
