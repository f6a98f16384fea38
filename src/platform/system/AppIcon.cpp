// The icon as a few shapes in unit coordinates (0..1, y down), each pixel averaged over a
// grid of samples so edges stay smooth from 16 to 512 pixels.
#include "platform/system/AppIcon.h"

#include <algorithm>
#include <cmath>

namespace nw {
namespace {

struct Rgba {
    float r, g, b, a;
};

// Inside a rectangle with rounded corners, centred at (cx, cy) with half sizes (hx, hy).
bool inRoundedBox(float x, float y, float cx, float cy, float hx, float hy, float radius) {
    const float dx = std::max(std::abs(x - cx) - (hx - radius), 0.0f);
    const float dy = std::max(std::abs(y - cy) - (hy - radius), 0.0f);
    return std::abs(x - cx) <= hx && std::abs(y - cy) <= hy && dx * dx + dy * dy <= radius * radius;
}

constexpr float kHorizon = 0.42f;

// The colour at one sample point.
Rgba sample(float x, float y) {
    if (!inRoundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.17f)) return {0, 0, 0, 0};
    Rgba c;
    if (y < kHorizon) {  // evening sky, lighter towards the horizon
        const float t = y / kHorizon;
        c = {0.10f + 0.85f * t, 0.22f + 0.35f * t, 0.55f - 0.15f * t, 1};
    } else {
        c = {0.16f, 0.50f, 0.22f, 1};  // grass
    }
    // The road narrows to a point on the horizon; its centre line dashes shorten with depth.
    if (y >= kHorizon) {
        const float depth = (y - kHorizon) / (1 - kHorizon);  // 0 far, 1 near
        const float half = 0.02f + 0.46f * depth;
        if (std::abs(x - 0.5f) <= half) {
            c = {0.24f, 0.24f, 0.27f, 1};
            if (std::abs(x - 0.5f) <= 0.012f + 0.03f * depth &&
                std::fmod(std::sqrt(depth) * 6.0f, 1.0f) < 0.5f)
                c = {1, 0.86f, 0.25f, 1};
        }
    }
    // The car from behind: body, rear window, lights and wheels.
    const float carY = 0.74f;
    if (inRoundedBox(x, y, 0.34f, carY + 0.12f, 0.06f, 0.06f, 0.02f) ||
        inRoundedBox(x, y, 0.66f, carY + 0.12f, 0.06f, 0.06f, 0.02f))
        c = {0.05f, 0.05f, 0.06f, 1};
    if (inRoundedBox(x, y, 0.5f, carY - 0.12f, 0.15f, 0.09f, 0.05f)) c = {0.80f, 0.10f, 0.08f, 1};
    if (inRoundedBox(x, y, 0.5f, carY - 0.12f, 0.11f, 0.055f, 0.03f)) c = {0.55f, 0.78f, 0.95f, 1};
    if (inRoundedBox(x, y, 0.5f, carY + 0.04f, 0.23f, 0.09f, 0.05f)) c = {0.90f, 0.14f, 0.10f, 1};
    if (inRoundedBox(x, y, 0.34f, carY + 0.02f, 0.04f, 0.025f, 0.012f) ||
        inRoundedBox(x, y, 0.66f, carY + 0.02f, 0.04f, 0.025f, 0.012f))
        c = {1, 0.85f, 0.30f, 1};
    return c;
}

}  // namespace

std::vector<uint8_t> drawAppIcon(int size) {
    size = std::max(size, 1);
    const int grid = size >= 128 ? 3 : 5;  // samples per pixel side
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < grid; ++sy)
                for (int sx = 0; sx < grid; ++sx) {
                    const Rgba s =
                        sample((px + (sx + 0.5f) / grid) / size, (py + (sy + 0.5f) / grid) / size);
                    r += s.r * s.a;  // premultiplied, so clear samples add no colour
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            const size_t i = (static_cast<size_t>(py) * size + px) * 4;
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            rgba[i + 0] = byte(a > 0 ? r / a : 0);
            rgba[i + 1] = byte(a > 0 ? g / a : 0);
            rgba[i + 2] = byte(a > 0 ? b / a : 0);
            rgba[i + 3] = byte(a / (grid * grid));
        }
    return rgba;
}

}  // namespace nw
