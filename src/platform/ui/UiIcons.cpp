// Icons as shapes tested point by point, 4 x 4 samples a pixel for smooth edges; the coin
// is shaded gold, the others are white with their holes cut out.
#include "platform/ui/UiIcons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/render/PictureRegistry.h"

namespace nw {
namespace {

// Each icon sits in a 72-pixel square: 64 of drawing with 4 clear on each side, so filtering at a
// cell's edge does not pick up its neighbour.
constexpr int kCell = 64, kGutter = 4, kPitch = kCell + 2 * kGutter;
constexpr const char* kPrefix = "icon:";

// Returning {} means no ink, and {condition} sets only in, leaving the colour white; the coin
// alone gives its own.
struct Ink {
    bool in = false;
    Color colour = Color::white();
};

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Counts the edges crossed by a ray going right from the point; an odd count is inside. The first
// test skips level edges, so the division never meets a zero height. For the bolt at (32, 30) only
// the edge from (22, 61) to (50, 25) lies to the right, at x of about 46, so the point is inside.
bool insidePolygon(float x, float y, const std::vector<Vec2>& p) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

bool roundedBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
    // The nearest point of the box shrunk by r; being within r of it rounds the corners. The
    // lock's body at (15, 29) is measured from (19, 33), about 5.7 away with r = 5, so it is
    // outside. The box must be at least 2r wide and high, or clamp's bounds cross.
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && length(x - cx, y - cy) <= r;
}

// What icon `icon` has at (x, y), in its 64-pixel cell (y down).
Ink ink(int icon, float x, float y) {
    const float dx = x - 32, dy = y - 32, d = length(dx, dy);
    switch (icon) {
        case 0: {  // coin: a rim, a face, a raised ring, a highlight up and to the left
            if (d > 29) return {};
            const Color rim{0.8f, 0.55f, 0.05f, 1}, face{1, 0.78f, 0.15f, 1},
                ring{0.9f, 0.62f, 0.08f, 1};
            Color c = d > 25 ? rim : (d > 15 && d < 19) ? ring : face;
            // Positive up and to the left, reaching its limit of 0.3 where dx + dy is -18. There
            // the face's green goes from 0.78 to 0.78 + 0.3 * 0.4 = 0.9.
            const float light = std::clamp(-(dx + dy) / 60.0f, -0.3f, 0.3f);
            auto lit = [&](float v, float k) { return std::clamp(v + light * k, 0.0f, 1.0f); };
            c = {lit(c.r, 0.3f), lit(c.g, 0.4f), lit(c.b, 0.3f), 1};
            return {true, c};
        }
        case 1: {  // lock: a body with a keyhole under a shackle
            if (roundedBox(x, y, 14, 28, 50, 58, 5)) {
                const bool hole =
                    length(x - 32, y - 40) < 4.5f || (std::fabs(x - 32) < 2 && y > 40 && y < 50);
                return {!hole};
            }
            const float s = length(x - 32, y - 28);
            // The shackle runs 2 units below the body's top at 28, which closes the gap where the
            // body's corners curve away.
            return {y <= 30 && s >= 9 && s <= 15};
        }
        case 2: {  // nitro: a lightning bolt
            static const std::vector<Vec2> bolt = {{38, 3},  {14, 36}, {29, 36}, {22, 61},
                                                   {50, 25}, {35, 25}, {44, 3}};
            return {insidePolygon(x, y, bolt)};
        }
        case 3:  // pause: two bars
            return {roundedBox(x, y, 15, 12, 27, 52, 3) || roundedBox(x, y, 37, 12, 49, 52, 3)};
        case 4: {  // gear: eight teeth round a ring
            if (d < 9) return {};
            // The angle in eighths of a turn, so each whole number is the middle of a tooth.
            // Straight right gives 0 and the outer radius 29; 22.5 degrees gives 0.5, midway
            // between teeth, and 22.
            const float a = std::atan2(dy, dx) / (2 * kPi) * 8;
            const float tooth = std::fabs(a - std::round(a));  // 0 at a tooth's middle
            const float outer = tooth < 0.22f ? 29 : 22;
            return {d <= outer};
        }
    }
    // A number without a case draws nothing, so a name added to the list without one here gets a
    // blank cell.
    return {};
}

}  // namespace

const std::vector<std::string>& iconNames() {
    // The position in this list is both the case number in ink() and the cell in the atlas, so
    // reordering the names swaps the pictures. The atlas width and the coordinates follow the
    // list's size.
    static const std::vector<std::string> names = {"coin", "lock", "nitro", "pause", "gear"};
    return names;
}

Picture drawIconAtlas() {
    const auto count = static_cast<int>(iconNames().size());
    Picture p;
    p.width = kPitch * count;
    p.height = kPitch;
    p.rgba.assign(static_cast<size_t>(p.width * p.height) * 4, 0);
    for (int icon = 0; icon < count; ++icon) {
        // Clear texels take the colour of the icon's edge, so filtering blends no dark fringe.
        const Color edge = ink(icon, 32, 3.5f).in ? ink(icon, 32, 3.5f).colour : Color::white();
        // Covers the gutter as well as the cell, and leaves alpha at the 0 it was assigned.
        for (int y = 0; y < kPitch; ++y)
            for (int x = icon * kPitch; x < (icon + 1) * kPitch; ++x) {
                const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(p.width) +
                                   static_cast<size_t>(x)) *
                                  4;
                p.rgba[at] = static_cast<uint8_t>(255 * edge.r);
                p.rgba[at + 1] = static_cast<uint8_t>(255 * edge.g);
                p.rgba[at + 2] = static_cast<uint8_t>(255 * edge.b);
            }
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                float r = 0, g = 0, b = 0, cover = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        Ink k =
                            ink(icon, static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                                static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4);
                        if (!k.in) continue;
                        cover += 1;
                        r += k.colour.r;
                        g += k.colour.g;
                        b += k.colour.b;
                    }
                // Keeps the edge colour set above, and keeps the divisions below from dividing by
                // zero.
                if (cover == 0) continue;
                const size_t at = (static_cast<size_t>(kGutter + y) * static_cast<size_t>(p.width) +
                                   static_cast<size_t>(icon * kPitch + kGutter + x)) *
                                  4;
                // Colour where there is ink, so a half-covered edge does not darken.
                p.rgba[at] = static_cast<uint8_t>(std::lround(255 * r / cover));
                p.rgba[at + 1] = static_cast<uint8_t>(std::lround(255 * g / cover));
                p.rgba[at + 2] = static_cast<uint8_t>(std::lround(255 * b / cover));
                // Alpha is the share of the 16 samples with ink: 8 of them give 127.5, rounded to
                // 128.
                p.rgba[at + 3] = static_cast<uint8_t>(std::lround(255 * cover / 16));
            }
    }
    return p;
}

std::optional<IconCell> iconCell(const std::string& sprite) {
    // Matches only at the start of the name. Any other sprite gives nullopt, and the geometry
    // builder then draws it as an ordinary picture.
    if (sprite.rfind(kPrefix, 0) != 0) return std::nullopt;
    const std::string name = sprite.substr(std::string(kPrefix).size());
    const auto& names = iconNames();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    // The atlas is drawn once, at the first known icon asked for, and registered before its
    // coordinates are handed out.
    static bool registered = false;
    if (!registered) {
        registered = true;
        registerPicture(kIconAtlas, drawIconAtlas());
    }
    const auto i = static_cast<float>(it - names.begin());
    const float w = static_cast<float>(kPitch) * static_cast<float>(names.size()),
                h = static_cast<float>(kPitch);
    // The gutter is left out of the coordinates. "lock" is cell 1 of a 360-pixel atlas, so u runs
    // from 76/360 to 140/360 and v from 4/72 to 68/72.
    return IconCell{(i * kPitch + kGutter) / w, kGutter / h, (i * kPitch + kGutter + kCell) / w,
                    (kGutter + kCell) / h};
}

}  // namespace nw
