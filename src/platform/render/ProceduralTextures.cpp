// Procedural textures: cheap value noise and stripes, tileable at 256 pixels.
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace nw {
namespace {

// Paints 256 by 256 RGBA pictures chosen by name. makeProceduralTexture empties the picture, tries
// the car form first, then matches the name exactly and hands a small per-pixel painter to fill,
// which sizes the buffer and turns float colours into bytes. The grainy painters take their
// variation from noise, directly or through fbm, and noise rests on a fixed hash of lattice
// corners, so a name gives the same pixels on each call. Nothing is kept between calls.
constexpr int kSize = 256;

// Mixes the two coordinates in unsigned arithmetic, where overflow wraps instead of being
// undefined. The low 16 bits over 65535 give a value from 0 to 1, both included.
float hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Tileable value noise with `cells` cells across the picture.
float noise(float x, float y, int cells) {
    // From pixels to cells: with 8 cells each is 32 pixels wide, so x = 40 gives fx = 1.25, x0 = 1
    // and tx = 0.25.
    float fx = x * static_cast<float>(cells) / kSize, fy = y * static_cast<float>(cells) / kSize;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    // Eases the blend so its slope is zero at cell borders; a plain linear blend would show
    // creases there. A tx of 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j) {
        // Wraps the lattice index, negative ones too, so the last cell blends towards cell 0 and
        // the picture tiles: with 8 cells, 8 becomes 0 and -1 becomes 7.
        return hash((i % cells + cells) % cells, (j % cells + cells) % cells);
    };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Three layers of finer and finer grain. The weights add up to 1, so the result stays within 0 to
// 1 and the painters can scale it directly.
float fbm(float x, float y) {
    return 0.5f * noise(x, y, 8) + 0.3f * noise(x, y, 16) + 0.2f * noise(x, y, 64);
}

// Calls f for each pixel, top row first, with whole-number coordinates and a colour preset to
// opaque white.
template <class F>
void fill(Picture& p, F f) {
    p.width = p.height = kSize;
    p.rgba.resize(static_cast<size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float c[4] = {1, 1, 1, 1};
            f(static_cast<float>(x), static_cast<float>(y), c);
            uint8_t* px = &p.rgba[static_cast<size_t>((y * kSize + x) * 4)];
            // The clamp must come before the cast, as a float outside the byte's range has no
            // defined conversion. Adding 0.5 rounds to nearest: 0.5 becomes 128.
            for (int i = 0; i < 4; ++i)
                px[i] = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
}

void set(float* c, float r, float g, float b, float a = 1) {
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = a;
}

// "car:rrggbb": a car seen from the side in that paint, for the garage's pictures.
bool carPicture(const std::string& name, Picture& out) {
    // Four characters of prefix and six digits. Each refusal comes before fill, so out is left as
    // it was.
    if (name.size() != 10 || name.compare(0, 4, "car:") != 0) return false;
    unsigned rgb = 0;
    for (char ch : name.substr(4)) {
        int v = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
        if (v < 0) return false;
        rgb = rgb * 16 + static_cast<unsigned>(v);
    }
    // "car:ff8000" gives r = 1, g = 128/255 (about 0.5) and b = 0.
    float r = static_cast<float>((rgb >> 16) & 255) / 255,
          g = static_cast<float>((rgb >> 8) & 255) / 255, b = static_cast<float>(rgb & 255) / 255;
    fill(out, [&](float x, float y, float* c) {
        // The half pixel samples at pixel centres, as fill passes the pixel's corner.
        float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;  // v grows downwards
        auto wheel = [&](float cx) {
            float dx = u - cx, dy = v - 0.72f;
            // Compares squared distances, which spares a root: the radius is about 0.105 of the
            // picture, or 27 pixels.
            return dx * dx + dy * dy < 0.011f;
        };
        // Wheels are tested first because their centres lie on the body's lower edge, and they
        // must cover it. What no shape claims stays transparent.
        if (wheel(0.27f) || wheel(0.73f))
            set(c, 0.08f, 0.08f, 0.08f);
        else if (u > 0.08f && u < 0.94f && v > 0.5f && v < 0.72f)
            set(c, r, g, b);  // body
        else if (u > 0.28f && u < 0.68f && v > 0.33f && v <= 0.5f)
            set(c, 0.15f, 0.2f, 0.25f);  // cabin glass
        else
            set(c, 0, 0, 0, 0);
    });
    return true;
}

}  // namespace

bool makeProceduralTexture(const std::string& name, Picture& out) {
    // Emptied first, so an unknown name does not leave an earlier picture in out.
    out = {};
    if (carPicture(name, out)) return true;
    if (name == "road") {
        // Asphalt across U, white edge lines and a dashed centre line along V.
        fill(out, [](float x, float y, float* c) {
            float g = 0.22f + 0.08f * fbm(x, y);
            set(c, g, g, g * 1.05f);
            bool edge = (x > 14 && x < 22) || (x > 234 && x < 242);
            // Dashes are 64 rows on and 64 off; two whole periods fit in 256 rows, so they run on
            // across the tile's seam.
            bool centre = std::fabs(x - 128) < 4 && std::fmod(y, 128.0f) < 64;
            if (edge || centre) set(c, 0.92f, 0.92f, 0.88f);
        });
    } else if (name == "asphalt") {
        // The road's asphalt alone, for generated roads that draw their own markings.
        fill(out, [](float x, float y, float* c) {
            float g = 0.22f + 0.08f * fbm(x, y);
            set(c, g, g, g * 1.05f);
        });
    } else if (name == "grass") {
        fill(out, [](float x, float y, float* c) {
            float n = fbm(x, y);
            set(c, 0.18f + 0.12f * n, 0.42f + 0.22f * n, 0.12f + 0.06f * n);
        });
    } else if (name == "checker") {
        fill(out, [](float x, float y, float* c) {
            // Squares of 32 pixels, eight a side; an even number keeps the colours alternating
            // across the seam.
            bool dark = ((static_cast<int>(x) / 32) + (static_cast<int>(y) / 32)) % 2;
            float g = dark ? 0.1f : 0.95f;
            set(c, g, g, g);
        });
    } else if (name == "sand") {
        fill(out, [](float x, float y, float* c) {
            float n = fbm(x, y);
            set(c, 0.78f + 0.1f * n, 0.68f + 0.1f * n, 0.45f + 0.08f * n);
        });
    } else if (name == "snow") {
        fill(out, [](float x, float y, float* c) {
            float n = fbm(x, y);
            set(c, 0.88f + 0.1f * n, 0.9f + 0.1f * n, 0.95f + 0.05f * n);
        });
    } else if (name == "water") {
        fill(out, [](float x, float y, float* c) {
            float n = noise(x, y, 8) * 0.6f + noise(x, y, 32) * 0.4f;
            set(c, 0.12f + 0.15f * n, 0.35f + 0.2f * n, 0.55f + 0.25f * n, 0.85f);
        });
    } else if (name == "windows") {
        // One window in a wall per tile: building materials repeat it across a facade.
        fill(out, [](float x, float y, float* c) {
            float wall = 0.92f + 0.06f * noise(x, y, 32);
            set(c, wall, wall, wall);
            if (x > 56 && x < 200 && y > 48 && y < 196) {
                // Fades from about 0.4 at the top of the pane to about 0.22 at the bottom.
                float shine = 0.22f + 0.18f * (1 - (y - 48) / 148);
                set(c, shine * 0.8f, shine * 0.9f, shine * 1.1f);
            }
        });
    } else if (name == "circle") {
        fill(out, [](float x, float y, float* c) {
            float dx = (x + 0.5f) / kSize - 0.5f, dy = (y + 0.5f) / kSize - 0.5f;
            // d is 0 at the centre and 1 at the middle of each side. Alpha is full up to d =
            // 0.875, then falls to 0 at d = 1, which softens the rim and empties the corners.
            float d = std::sqrt(dx * dx + dy * dy) * 2;
            set(c, 1, 1, 1, std::clamp((1 - d) * 8, 0.0f, 1.0f));
        });
    } else if (name == "selected") {
        // A chosen button: its colour inside a bright frame.
        fill(out, [](float x, float y, float* c) {
            // Pixels to the nearest border, 0 on the outermost row or column, so the frame is 24
            // pixels wide.
            float edge = std::min(std::min(x, y), std::min(kSize - 1 - x, kSize - 1 - y));
            float v = edge < 24 ? 1.0f : 0.75f;
            set(c, v, v, edge < 24 ? 0.55f : v, 1);
        });
    } else {
        return false;
    }
    return true;
}

}  // namespace nw
