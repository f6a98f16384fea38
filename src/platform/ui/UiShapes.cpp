// Rounded shapes as an outline of corner arcs: a fan fills it, and rings between the outline
// and copies of it pushed outward along each point's normal make the edges, the shadow's
// falloff and the frame.
#include "platform/ui/UiShapes.h"

#include <algorithm>
#include <cmath>

namespace nw {
namespace {

struct Outline {
    std::vector<Vec2> points;   // clockwise on screen (y down), from the top-left corner's arc
    std::vector<Vec2> normals;  // unit, outward
};

Outline outline(const RoundedRect& s, float grow = 0) {
    const Rect& r = s.rect;
    const float radius = std::clamp(s.radius, 0.0f, 0.5f * std::min(r.width, r.height));
    // Enough segments that no chord is more than about half a pixel off the arc.
    const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(radius) * 1.6f)), 1, 16);
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.width - radius, r.y + radius},
                             {r.x + r.width - radius, r.y + r.height - radius},
                             {r.x + radius, r.y + r.height - radius}};
    Outline o;
    for (int corner = 0; corner < 4; ++corner) {
        // Top-left sweeps from pointing left to pointing up, and so on round.
        const float start = kPi + static_cast<float>(corner) * 0.5f * kPi;
        for (int i = 0; i <= steps; ++i) {
            const float a = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(steps);
            const Vec2 n{std::cos(a), std::sin(a)};
            o.normals.push_back(n);
            o.points.push_back({centres[corner].x + n.x * (radius + grow),
                                centres[corner].y + n.y * (radius + grow)});
        }
    }
    return o;
}

UiVertex vertex(Vec2 p, Color c) {
    return {p.x, p.y, 0, 0, c.r, c.g, c.b, c.a};
}

void fan(std::vector<UiVertex>& out, const Outline& o, Color c) {
    Vec2 centre{0, 0};
    for (const Vec2& p : o.points) centre = centre + p;
    centre = centre * (1.0f / static_cast<float>(o.points.size()));
    for (size_t i = 0; i < o.points.size(); ++i) {
        const size_t j = (i + 1) % o.points.size();
        out.insert(out.end(), {vertex(centre, c), vertex(o.points[i], c), vertex(o.points[j], c)});
    }
}

// The band between the outline pushed out by `from` and by `to`, coloured `a` to `b`.
void ring(std::vector<UiVertex>& out, const Outline& o, float from, float to, Color a, Color b) {
    const size_t n = o.points.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vec2 i0 = o.points[i] + o.normals[i] * from, i1 = o.points[i] + o.normals[i] * to;
        const Vec2 j0 = o.points[j] + o.normals[j] * from, j1 = o.points[j] + o.normals[j] * to;
        out.insert(out.end(), {vertex(i0, a), vertex(i1, b), vertex(j1, b), vertex(i0, a),
                               vertex(j1, b), vertex(j0, a)});
    }
}

Color clear(Color c) {
    return {c.r, c.g, c.b, 0};
}

}  // namespace

void addRoundedRect(std::vector<UiVertex>& out, const RoundedRect& shape, Color c, float feather) {
    if (shape.rect.width <= 0 || shape.rect.height <= 0 || c.a <= 0) return;
    // The fade straddles the edge, so the shape keeps its size.
    const float half = 0.5f * std::max(0.0f, feather);
    Outline o = outline(shape);
    Outline inner = o;
    for (size_t i = 0; i < o.points.size(); ++i)
        inner.points[i] = o.points[i] - o.normals[i] * half;
    fan(out, inner, c);
    if (feather > 0) ring(out, inner, 0, feather, c, clear(c));
}

void addSoftShadow(std::vector<UiVertex>& out, const RoundedRect& shape, float drop, float blur,
                   Color c) {
    if (shape.rect.width <= 0 || shape.rect.height <= 0 || c.a <= 0) return;
    RoundedRect moved = shape;
    moved.rect.y += drop;
    Outline o = outline(moved);
    fan(out, o, c);
    // Two bands: a falloff that eases out instead of ending in a line.
    Color mid = c;
    mid.a *= 0.3f;
    ring(out, o, 0, 0.4f * blur, c, mid);
    ring(out, o, 0.4f * blur, blur, mid, clear(c));
}

void addRoundedFrame(std::vector<UiVertex>& out, const RoundedRect& shape, float gap, float width,
                     float glow, Color c) {
    if (shape.rect.width <= 0 || shape.rect.height <= 0 || c.a <= 0) return;
    Outline o = outline(shape);
    ring(out, o, gap - 0.5f, gap, clear(c), c);
    ring(out, o, gap, gap + width, c, c);
    Color soft = c;
    soft.a *= 0.45f;
    ring(out, o, gap + width, gap + width + 0.5f, c, soft);
    if (glow > 0) ring(out, o, gap + width + 0.5f, gap + width + glow, soft, clear(c));
}

}  // namespace nw
