// The car body is a loft: cross-sections of ten points at stations along the car, joined
// into quads, closed by a cap at each end. Points that meet (the glasshouse folds into the
// belt line over the bonnet and the boot) leave zero-area triangles, which are dropped, so
// the surface stays closed. Normals are smooth along the car and sharp around a section,
// so the creases of a low-poly body read while the bonnet and the roof look curved.
#include "platform/render/CarMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace nw {

namespace {

constexpr int kRing = 10;  // R0..R4 up the right side, then L4..L0 down the left

enum Part { Paint, Glass, Trim };

// Where the profile changes, measured from the nose (u = 0) towards the tail (u = length).
struct Profile {
    float len, hw, h;
    float uScreen, uRoof, uRoofEnd, uCabinEnd;
    float noseY, beltY, roofY, tailY, clearance;
    float roofWidth;
    float axleU[2], archR, wheelY;
};

Profile profileOf(const CarLook& look, const CarFrame& f) {
    Profile p{};
    p.len = std::max(f.length, 1.5f);
    p.hw = std::max(f.width, 0.8f) * 0.5f;
    p.h = std::max(f.height, 0.6f);
    float bonnet = std::clamp(look.bonnet, 0.05f, 0.6f);
    float cabin = std::clamp(look.cabin, 0.2f, 0.9f - bonnet + 0.05f);
    cabin = std::min(cabin, 0.99f - bonnet);
    float screen = std::clamp(look.screenRake, 0.0f, 0.5f);
    float rear = std::clamp(look.rearRake, 0.0f, 0.5f);
    // Keep at least a tenth of the length of flat roof.
    float slopes = screen + rear, room = std::max(cabin - 0.1f, 0.02f);
    if (slopes > room) {
        screen *= room / slopes;
        rear *= room / slopes;
    }
    p.uScreen = bonnet * p.len;
    p.uRoof = p.uScreen + screen * p.len;
    p.uCabinEnd = p.uScreen + cabin * p.len;
    p.uRoofEnd = p.uCabinEnd - rear * p.len;
    p.wheelY = std::max(f.wheelRadius, 0.1f);
    p.archR = p.wheelY * 1.12f;
    p.clearance = std::clamp(look.clearance, 0.05f, 0.6f);
    p.roofY = p.h;
    p.beltY = std::clamp(look.belt, 0.3f, 0.85f) * p.h;
    p.beltY = std::max(p.beltY, p.clearance + 0.2f);
    p.roofY = std::max(p.roofY, p.beltY + 0.15f);
    float lowest = p.clearance + 0.12f;
    p.noseY = std::clamp(look.noseHeight * p.h, lowest, p.beltY);
    p.tailY = std::clamp(look.tailHeight * p.h, lowest, p.beltY);
    p.roofWidth = std::clamp(look.roofWidth, 0.5f, 1.0f);
    p.axleU[0] = p.len * 0.5f - f.frontAxle;
    p.axleU[1] = p.len * 0.5f - f.rearAxle;
    return p;
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float topAt(const Profile& p, float u) {
    if (u <= p.uScreen) {  // the bonnet rounds up from the nose
        float t = p.uScreen > 0 ? u / p.uScreen : 1;
        return p.noseY + (p.beltY - p.noseY) * (1 - (1 - t) * (1 - t));
    }
    const float crown = 0.025f * p.h, edge = p.roofY - crown;
    if (u <= p.uRoof) {  // the windscreen, rounding over into the roof
        float t = p.uRoof > p.uScreen ? (u - p.uScreen) / (p.uRoof - p.uScreen) : 1;
        return p.beltY + (edge - p.beltY) * t * (1.3f - 0.3f * t);
    }
    if (u <= p.uRoofEnd) {  // a slight crown over the roof
        float t = (u - p.uRoof) / std::max(p.uRoofEnd - p.uRoof, 1e-3f);
        return edge + crown * (1 - (2 * t - 1) * (2 * t - 1));
    }
    if (u <= p.uCabinEnd) {
        float t = (u - p.uRoofEnd) / std::max(p.uCabinEnd - p.uRoofEnd, 1e-3f);
        return edge + (p.beltY - edge) * smooth(t);
    }
    float t = (u - p.uCabinEnd) / std::max(p.len - p.uCabinEnd, 1e-3f);
    return p.beltY + (p.tailY - p.beltY) * t * t;
}

// The top of the arch over a wheel at u, 0 away from the wheels.
float archAt(const Profile& p, float u) {
    float y = 0;
    for (float a : p.axleU) {
        float d = u - a;
        if (std::fabs(d) < p.archR)
            y = std::max(y, p.wheelY + std::sqrt(p.archR * p.archR - d * d));
    }
    return y;
}

float bottomAt(const Profile& p, float u, float belt) {
    float y = p.clearance;
    // The bumpers' chins lift towards the ends.
    float end = std::min(u, p.len - u);
    if (end < 0.06f * p.len) y += 0.06f * (1 - end / (0.06f * p.len));
    return std::min(std::max(y, archAt(p, u)), belt - 0.08f);
}

float halfWidthAt(const Profile& p, float u) {
    float nose = 0.14f * p.len, tail = 0.08f * p.len;
    float k = 1;
    if (u < nose) k -= 0.12f * (1 - u / nose) * (1 - u / nose);
    if (p.len - u < tail) k -= 0.08f * (1 - (p.len - u) / tail) * (1 - (p.len - u) / tail);
    return p.hw * k;
}

CarSection sectionAt(const Profile& p, float u) {
    CarSection s;
    // However low the nose or the tail, the body keeps some metal over the wheels.
    float arch = archAt(p, u) + 0.1f;
    s.top = std::max(topAt(p, u), arch);
    s.belt = std::max(std::min(s.top, p.beltY), std::min(arch, s.top));
    if (s.top - s.belt < 0.002f) s.top = s.belt;  // no sliver of glasshouse
    s.bottom = bottomAt(p, u, s.belt);
    s.halfWidth = halfWidthAt(p, u);
    return s;
}

std::array<Vec3, kRing> ringAt(const Profile& p, float u) {
    CarSection s = sectionAt(p, u);
    float z = p.len * 0.5f - u;
    float hw = s.halfWidth, span = s.belt - s.bottom;
    float shoulder = hw * 0.93f;
    float upper = shoulder;
    if (s.top > s.belt) {
        float t = (s.top - s.belt) / std::max(p.roofY - p.beltY, 1e-3f);
        upper = shoulder + (hw * p.roofWidth - shoulder) * std::clamp(t, 0.0f, 1.0f);
    }
    std::array<Vec3, 5> right = {Vec3{hw * 0.9f, s.bottom, z}, Vec3{hw, s.bottom + 0.3f * span, z},
                                 Vec3{hw, s.bottom + 0.78f * span, z}, Vec3{shoulder, s.belt, z},
                                 Vec3{upper, s.top, z}};
    if (s.top <= s.belt) right[4] = right[3];
    std::array<Vec3, kRing> ring;
    for (int i = 0; i < 5; ++i) {
        ring[static_cast<size_t>(i)] = right[static_cast<size_t>(i)];
        Vec3 m = right[static_cast<size_t>(i)];
        ring[static_cast<size_t>(kRing - 1 - i)] = {-m.x, m.y, m.z};
    }
    return ring;
}

// Stations: evenly spaced, plus every place the profile turns and points round each arch.
std::vector<float> stations(const Profile& p) {
    std::vector<float> u;
    const int even = 30;
    for (int i = 0; i <= even; ++i) u.push_back(p.len * static_cast<float>(i) / even);
    for (float k : {p.uScreen, p.uRoof, p.uRoofEnd, p.uCabinEnd}) u.push_back(k);
    for (float a : p.axleU)
        for (int i = 0; i <= 10; ++i)
            u.push_back(a - p.archR * std::cos(kPi * static_cast<float>(i) / 10));
    std::sort(u.begin(), u.end());
    std::vector<float> out;
    for (float v : u) {
        if (v < 0 || v > p.len) continue;
        if (!out.empty() && v - out.back() < 0.01f) continue;
        out.push_back(v);
    }
    if (out.back() < p.len) out.back() = p.len;
    return out;
}

// Appends triangles with the engine's winding (clockwise seen from outside), taking
// `outward` as the side the face must look to.
struct Builder {
    Mesh& m;
    void tri(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc, Vec3 outward, Color col) {
        Vec3 n = cross(c - a, b - a);
        if (n.magnitude() < 1e-7f) return;  // where section points meet
        if (dot(n, outward) < 0) {
            std::swap(b, c);
            std::swap(nb, nc);
        }
        int base = static_cast<int>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {a, b, c});
        m.normals.insert(m.normals.end(), {na, nb, nc});
        m.colors.insert(m.colors.end(), {col, col, col});
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
    }
    // Two triangles (a b c, a c d) on four shared vertices; where one of them folds to
    // nothing, the other alone.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 na, Vec3 nb, Vec3 nc, Vec3 nd, Vec3 outward,
              Color col) {
        Vec3 n1 = cross(c - a, b - a), n2 = cross(d - a, c - a);
        if (n1.magnitude() < 1e-7f || n2.magnitude() < 1e-7f) {
            tri(a, b, c, na, nb, nc, outward, col);
            tri(a, c, d, na, nc, nd, outward, col);
            return;
        }
        bool flip = dot(n1 + n2, outward) < 0;
        int base = static_cast<int>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {a, b, c, d});
        m.normals.insert(m.normals.end(), {na, nb, nc, nd});
        m.colors.insert(m.colors.end(), {col, col, col, col});
        if (flip)
            m.triangles.insert(m.triangles.end(),
                               {base, base + 2, base + 1, base, base + 3, base + 2});
        else
            m.triangles.insert(m.triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Color col = Color::white()) {
        Vec3 n = (cross(c - a, b - a) + cross(d - a, c - a)).normalized();
        if (dot(n, outward) < 0) n = -n;
        quad(a, b, c, d, n, n, n, n, outward, col);
    }
    // An axis-aligned box (lamps, bumpers, mirrors, the spoiler): a closed shape of its own.
    void box(Vec3 centre, Vec3 size, Color col = Color::white()) {
        Vec3 h = size * 0.5f;
        auto at = [&](float x, float y, float z) {
            return centre + Vec3{x * h.x, y * h.y, z * h.z};
        };
        const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int a = 0; a < 3; ++a)
            for (float s : {-1.0f, 1.0f}) {
                Vec3 n = axes[a] * s;
                Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
                auto corner = [&](float du, float dv) {
                    Vec3 q = n + u * du + v * dv;
                    return at(q.x, q.y, q.z);
                };
                quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n, col);
            }
    }
};

MeshPtr finish(const std::shared_ptr<Mesh>& m) {
    // All white is what no colours mean: keep the memory for the 24 cars of a mission.
    if (std::all_of(m->colors.begin(), m->colors.end(),
                    [](const Color& c) { return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1; }))
        m->colors.clear();
    m->vertices.shrink_to_fit();
    m->normals.shrink_to_fit();
    m->colors.shrink_to_fit();
    m->triangles.shrink_to_fit();
    m->recalculateBounds();
    m->markChanged();
    return m;
}

Part partOf(const Profile& p, int facet, float u) {
    int f = facet < 5 ? facet : kRing - 2 - facet;  // the left side mirrors the right
    if (facet == kRing - 1) return Trim;            // the floor
    float end = std::min(u, p.len - u);
    switch (f) {
        case 0:
            return Trim;  // sills
        case 1:
            return end < 0.07f * p.len ? Trim : Paint;  // bumpers' corners
        case 3: {                                       // side windows between the pillars
            float a = p.uRoof + 0.015f * p.len, c = p.uRoofEnd - 0.01f * p.len;
            float b = (a + c) * 0.5f;
            bool pillar = std::fabs(u - b) < 0.018f * p.len;
            return u > a && u < c && !pillar ? Glass : Paint;
        }
        case 4:  // windscreen and rear window across the top
            return (u > p.uScreen && u < p.uRoof) || (u > p.uRoofEnd && u < p.uCabinEnd) ? Glass
                                                                                         : Paint;
        default:
            return Paint;
    }
}

}  // namespace

CarSection carSectionAt(const CarLook& look, const CarFrame& frame, float z) {
    Profile p = profileOf(look, frame);
    return sectionAt(p, std::clamp(p.len * 0.5f - z, 0.0f, p.len));
}

CarMeshes buildCarMeshes(const CarLook& look, const CarFrame& frame) {
    const Profile p = profileOf(look, frame);
    auto paint = std::make_shared<Mesh>("carPaint"), glass = std::make_shared<Mesh>("carGlass"),
         trim = std::make_shared<Mesh>("carTrim");
    Builder parts[3] = {{*paint}, {*glass}, {*trim}};

    const std::vector<float> u = stations(p);
    std::vector<std::array<Vec3, kRing>> rings;
    rings.reserve(u.size());
    for (float v : u) rings.push_back(ringAt(p, v));
    const size_t segs = u.size() - 1;

    // Face normals of each facet of each segment, then smoothed along the car where
    // neighbouring facets bend by less than about 35 degrees.
    auto faceNormal = [&](size_t s, int k) {
        const auto &r0 = rings[s], &r1 = rings[s + 1];
        Vec3 a = r0[static_cast<size_t>(k)], b = r0[static_cast<size_t>((k + 1) % kRing)];
        Vec3 c = r1[static_cast<size_t>((k + 1) % kRing)], d = r1[static_cast<size_t>(k)];
        Vec3 n = cross(c - a, b - a) + cross(d - a, c - a);
        // The ring runs up the right side, over the top and down the left, so a facet's
        // outside is its direction round the ring turned a quarter clockwise.
        Vec3 along = (b - a) + (c - d);
        if (dot(n, Vec3{along.y, -along.x, 0}) < 0) n = -n;
        return n.normalized();
    };
    std::vector<std::array<Vec3, kRing>> normals(segs);
    for (size_t s = 0; s < segs; ++s)
        for (int k = 0; k < kRing; ++k) normals[s][static_cast<size_t>(k)] = faceNormal(s, k);
    auto blended = [&](size_t s, size_t other, int k) {
        Vec3 n = normals[s][static_cast<size_t>(k)], o = normals[other][static_cast<size_t>(k)];
        if (o.sqrMagnitude() < 0.5f || dot(n, o) < 0.82f) return n;
        return (n + o).normalized();
    };

    for (size_t s = 0; s < segs; ++s) {
        float mid = (u[s] + u[s + 1]) * 0.5f;
        for (int k = 0; k < kRing; ++k) {
            Vec3 n = normals[s][static_cast<size_t>(k)];
            if (n.sqrMagnitude() < 0.5f) continue;  // folded away
            size_t k1 = static_cast<size_t>((k + 1) % kRing), k0 = static_cast<size_t>(k);
            Vec3 a = rings[s][k0], b = rings[s][k1], c = rings[s + 1][k1], d = rings[s + 1][k0];
            Vec3 nFront = s > 0 ? blended(s, s - 1, k) : n;
            Vec3 nBack = s + 1 < segs ? blended(s, s + 1, k) : n;
            Builder& out = parts[partOf(p, k, mid)];
            out.quad(a, b, c, d, nFront, nFront, nBack, nBack, n, Color::white());
        }
    }
    // End caps: fans from each end section's middle.
    for (int end = 0; end < 2; ++end) {
        const auto& r = end == 0 ? rings.front() : rings.back();
        Vec3 centre{};
        for (const Vec3& v : r) centre += v;
        centre = centre / static_cast<float>(kRing);
        Vec3 out{0, 0, end == 0 ? 1.0f : -1.0f};
        for (int k = 0; k < kRing; ++k)
            parts[Paint].tri(centre, r[static_cast<size_t>(k)],
                             r[static_cast<size_t>((k + 1) % kRing)], out, out, out, out,
                             Color::white());
    }

    CarMeshes m;
    m.paint = paint;
    m.glass = glass;
    m.trim = trim;
    auto head = std::make_shared<Mesh>("headLamps"), tail = std::make_shared<Mesh>("tailLamps"),
         back = std::make_shared<Mesh>("reverseLamps");
    Builder headB{*head}, tailB{*tail}, backB{*back};
    const float front = p.len * 0.5f, rearZ = -p.len * 0.5f;
    CarSection nose = sectionAt(p, 0), stern = sectionAt(p, p.len);
    float noseSpan = nose.belt - nose.bottom, sternSpan = stern.belt - stern.bottom;
    Vec3 lampSize{std::min(0.34f, nose.halfWidth * 0.36f),
                  std::clamp(noseSpan * 0.2f, 0.06f, 0.14f), 0.05f};
    Vec3 tailSize{std::min(0.3f, stern.halfWidth * 0.3f),
                  std::clamp(sternSpan * 0.2f, 0.06f, 0.14f), 0.05f};
    Vec3 backSize{tailSize.x * 0.4f, tailSize.y * 0.8f, 0.05f};
    for (int side = 0; side < 2; ++side) {
        float sx = side == 0 ? -1.0f : 1.0f;
        m.headLamp[side] = {sx * nose.halfWidth * 0.6f, nose.bottom + noseSpan * 0.7f, front};
        m.tailLamp[side] = {sx * stern.halfWidth * 0.66f, stern.bottom + sternSpan * 0.72f, rearZ};
        m.reverseLamp[side] = {sx * stern.halfWidth * 0.33f, m.tailLamp[side].y, rearZ};
        headB.box(m.headLamp[side], lampSize);
        tailB.box(m.tailLamp[side], tailSize);
        backB.box(m.reverseLamp[side], backSize);
    }
    m.headLamps = finish(head);
    m.tailLamps = finish(tail);
    m.reverseLamps = finish(back);

    // Grille and bumpers, proud of the ends.
    parts[Trim].box({0, nose.bottom + noseSpan * 0.4f, front},
                    {nose.halfWidth * 0.8f, noseSpan * 0.22f, 0.04f});
    parts[Trim].box({0, nose.bottom + 0.06f, front - 0.05f}, {nose.halfWidth * 1.9f, 0.12f, 0.16f});
    parts[Trim].box({0, stern.bottom + 0.06f, rearZ + 0.05f},
                    {stern.halfWidth * 1.9f, 0.12f, 0.16f});
    if (look.mirrors) {
        float mu = p.uScreen + (p.uRoof - p.uScreen) * 0.35f;
        CarSection at = sectionAt(p, mu);
        float y = at.belt + 0.06f, z = p.len * 0.5f - mu;
        for (float sx : {-1.0f, 1.0f}) {
            parts[Paint].box({sx * (at.halfWidth * 0.93f + 0.09f), y, z}, {0.16f, 0.1f, 0.07f});
            parts[Trim].box({sx * (at.halfWidth * 0.93f + 0.03f), y - 0.02f, z},
                            {0.06f, 0.03f, 0.04f});
        }
    }
    if (look.spoiler) {
        float su = p.len - 0.06f * p.len;
        CarSection at = sectionAt(p, su);
        float z = p.len * 0.5f - su, y = at.top + 0.16f;
        parts[Trim].box({0, y, z}, {at.halfWidth * 1.85f, 0.04f, 0.28f});
        for (float sx : {-0.6f, 0.6f})
            parts[Trim].box({sx * at.halfWidth, at.top + 0.07f, z + 0.02f}, {0.05f, 0.14f, 0.1f});
    }
    finish(paint);
    finish(glass);
    finish(trim);
    return m;
}

MeshPtr buildTyreMesh(float radius, float width) {
    auto m = std::make_shared<Mesh>("tyre");
    float r = std::max(radius, 0.05f), w = std::max(width, 0.02f) * 0.5f, ri = r * 0.66f;
    // The profile around the axle: (distance from the axle, x), a closed loop.
    const Vec2 profile[] = {{ri, -w},       {r * 0.9f, -w}, {r, -w * 0.55f},
                            {r, w * 0.55f}, {r * 0.9f, w},  {ri, w}};
    const float shade[] = {0.75f, 0.75f, 1, 0.75f, 0.75f, 0.6f};  // sidewalls, tread, bore
    const int n = 6, around = 16;
    Builder b{*m};
    for (int i = 0; i < around; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / around,
              a1 = 2 * kPi * static_cast<float>(i + 1) / around;
        for (int k = 0; k < n; ++k) {
            Vec2 p0 = profile[k], p1 = profile[(k + 1) % n];
            auto at = [](Vec2 q, float a) {
                return Vec3{q.y, q.x * std::cos(a), q.x * std::sin(a)};
            };
            Vec3 a = at(p0, a0), bb = at(p1, a0), c = at(p1, a1), d = at(p0, a1);
            // Outward: away from the tube's own middle (between the bore and the tread).
            Vec3 mid = (a + bb + c + d) * 0.25f;
            float am = (a0 + a1) * 0.5f;
            Vec3 core{0, (r + ri) * 0.5f * std::cos(am), (r + ri) * 0.5f * std::sin(am)};
            float g = shade[k];
            b.quad(a, bb, c, d, mid - core, Color{g, g, g, 1});
        }
    }
    return finish(m);
}

MeshPtr buildRimMesh(float tyreRadius, float width, int spokes) {
    auto m = std::make_shared<Mesh>("rim");
    spokes = std::clamp(spokes, 3, 12);
    float ri = std::max(tyreRadius, 0.05f) * 0.66f, face = std::max(width, 0.02f) * 0.5f * 0.85f;
    const int around = spokes * 6;
    const float radii[] = {0, ri * 0.22f, ri * 0.86f, ri};
    Builder b{*m};
    auto spokeAt = [&](float a) { return std::cos(static_cast<float>(spokes) * a) > 0.35f; };
    for (int i = 0; i < around; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(around),
              a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(around);
        bool spoke = spokeAt((a0 + a1) * 0.5f);
        for (int k = 0; k < 3; ++k) {
            // The hub and the lip stand at the face; between them only the spokes do.
            bool raised = k != 1 || spoke;
            float x = raised ? face : face - 0.07f;
            float g = raised ? 1.0f : 0.3f;
            auto at = [&](float rr, float a) {
                return Vec3{x, rr * std::cos(a), rr * std::sin(a)};
            };
            b.quad(at(radii[k], a0), at(radii[k + 1], a0), at(radii[k + 1], a1), at(radii[k], a1),
                   {1, 0, 0}, Color{g, g, g, 1});
        }
    }
    return finish(m);
}

MeshPtr buildShadowPatch(float length, float width) {
    auto m = std::make_shared<Mesh>("shadowPatch");
    const int around = 24;
    const float hl = std::max(length, 0.5f) * 0.55f, hw = std::max(width, 0.3f) * 0.6f;
    // A rounded rectangle: a superellipse, dark inside, fading to nothing at its rim.
    auto at = [&](float a, float k) {
        float c = std::cos(a), s = std::sin(a);
        auto root = [](float v) { return std::copysign(std::sqrt(std::fabs(v)), v); };
        return Vec3{root(c) * hw * k, 0, root(s) * hl * k};
    };
    m->vertices.push_back({0, 0, 0});
    m->colors.push_back({1, 1, 1, 0.55f});
    for (int i = 0; i < around; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / around;
        m->vertices.push_back(at(a, 0.7f));
        m->colors.push_back({1, 1, 1, 0.45f});
        m->vertices.push_back(at(a, 1.0f));
        m->colors.push_back({1, 1, 1, 0});
    }
    m->normals.assign(m->vertices.size(), Vec3::up());
    for (int i = 0; i < around; ++i) {
        int in0 = 1 + 2 * i, out0 = in0 + 1, in1 = 1 + 2 * ((i + 1) % around), out1 = in1 + 1;
        m->triangles.insert(m->triangles.end(), {0, in1, in0, in0, in1, out1, in0, out1, out0});
    }
    return finish(m);
}

MeshPtr buildFlameMesh(float radius, float length) {
    auto m = std::make_shared<Mesh>("flame");
    const int around = 10;
    // Rings from the root to the tip: (distance back, radius, colour).
    const struct {
        float z, r;
        Color c;
    } rings[] = {{0, 1, {1, 1, 0.9f, 0.95f}},
                 {0.3f, 0.8f, {1, 0.8f, 0.35f, 0.8f}},
                 {0.7f, 0.45f, {1, 0.45f, 0.1f, 0.45f}},
                 {1, 0.05f, {0.9f, 0.2f, 0.05f, 0}}};
    for (const auto& ring : rings)
        for (int i = 0; i < around; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / around;
            m->vertices.push_back(
                {std::cos(a) * ring.r * radius, std::sin(a) * ring.r * radius, -ring.z * length});
            m->normals.push_back({std::cos(a), std::sin(a), 0});
            m->colors.push_back(ring.c);
        }
    for (int k = 0; k + 1 < 4; ++k)
        for (int i = 0; i < around; ++i) {
            int a = k * around + i, b = k * around + (i + 1) % around;
            m->triangles.insert(m->triangles.end(), {a, b, b + around, a, b + around, a + around});
        }
    return finish(m);
}

}  // namespace nw
