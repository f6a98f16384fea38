// The car mesh builder: every body style closes into one watertight, outward-facing
// surface; the profile follows the numbers it is given; the lamps sit on the body's ends;
// the wheels close and the rim fits inside the tyre. And which rear lamps a car shows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/packages/CarModel.h"
#include "platform/render/CarMesh.h"
#include "platform/render/Primitives.h"

namespace {

using nw::CarFrame;
using nw::CarLook;
using nw::CarStyle;
using nw::Mesh;
using nw::Vec3;

using Key = std::tuple<long, long, long>;
Key keyOf(Vec3 v) {
    return {std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4)};
}

// Edges with welded ends that are not used once in each direction: zero for a closed,
// consistently wound surface.
int openOrFlippedEdges(const std::vector<const Mesh*>& parts) {
    std::map<std::pair<Key, Key>, int> directed;
    for (const Mesh* m : parts)
        for (size_t i = 0; i + 2 < m->triangles.size(); i += 3)
            for (int e = 0; e < 3; ++e) {
                Vec3 a = m->vertices[static_cast<size_t>(m->triangles[i + e])];
                Vec3 b = m->vertices[static_cast<size_t>(m->triangles[i + (e + 1) % 3])];
                ++directed[{keyOf(a), keyOf(b)}];
            }
    int bad = 0;
    for (const auto& [edge, n] : directed) {
        auto back = directed.find({edge.second, edge.first});
        if (n != 1 || back == directed.end() || back->second != 1) ++bad;
    }
    return bad;
}

// Volume by the divergence theorem, signed by the winding; the engine's unit cube gives +1.
double signedVolume(const std::vector<const Mesh*>& parts) {
    double v = 0;
    for (const Mesh* m : parts)
        for (size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
            Vec3 a = m->vertices[static_cast<size_t>(m->triangles[i])];
            Vec3 b = m->vertices[static_cast<size_t>(m->triangles[i + 1])];
            Vec3 c = m->vertices[static_cast<size_t>(m->triangles[i + 2])];
            v += dot(a, cross(c, b)) / 6.0;
        }
    return v;
}

// Triangles whose stored normals point against the way they are wound.
int facesAgainstTheirNormals(const Mesh& m) {
    int bad = 0;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        auto ia = static_cast<size_t>(m.triangles[i]), ib = static_cast<size_t>(m.triangles[i + 1]),
             ic = static_cast<size_t>(m.triangles[i + 2]);
        Vec3 wound = cross(m.vertices[ic] - m.vertices[ia], m.vertices[ib] - m.vertices[ia]);
        Vec3 stored = m.normals[ia] + m.normals[ib] + m.normals[ic];
        if (dot(wound, stored) <= 0) ++bad;
    }
    return bad;
}

CarFrame frameOf(float length, float width, float height) {
    float r = std::clamp(height * 0.24f, 0.28f, 0.45f);
    return {length, width, height, length * 0.32f, -length * 0.32f, r};
}

TEST(CarMesh, UnitCubeSetsTheWindingTheVolumeIsMeasuredBy) {
    auto cube = nw::primitives::box();
    EXPECT_NEAR(signedVolume({cube.get()}), 1.0, 1e-5);
}

TEST(CarMesh, EveryStyleClosesIntoOneOutwardSurface) {
    struct Case {
        const char* what;
        CarLook look;
        CarFrame frame;
    };
    CarLook odd = nw::carLookFor(CarStyle::Coupe);
    odd.bonnet = 0.6f;  // long bonnet, cabin and rakes that cannot all fit
    odd.cabin = 0.9f;
    odd.screenRake = odd.rearRake = 0.5f;
    CarLook plain = nw::carLookFor(CarStyle::Hatch);
    plain.mirrors = plain.spoiler = false;
    std::vector<Case> cases = {
        {"hatch", nw::carLookFor(CarStyle::Hatch), frameOf(3.9f, 1.75f, 1.25f)},
        {"saloon", nw::carLookFor(CarStyle::Saloon), frameOf(4.2f, 1.8f, 1.3f)},
        {"coupe", nw::carLookFor(CarStyle::Coupe), frameOf(4.3f, 1.8f, 1.2f)},
        {"sports", nw::carLookFor(CarStyle::Sports), frameOf(4.35f, 1.84f, 1.1f)},
        {"suv", nw::carLookFor(CarStyle::Suv), frameOf(4.25f, 1.84f, 1.55f)},
        {"estate", nw::carLookFor(CarStyle::Estate), frameOf(4.6f, 1.8f, 1.4f)},
        {"numbers past their limits", odd, frameOf(4.0f, 1.8f, 1.3f)},
        {"no fittings", plain, frameOf(3.9f, 1.75f, 1.25f)},
        {"tiny", nw::carLookFor(CarStyle::Suv), frameOf(0.5f, 0.3f, 0.2f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nw::CarMeshes m = nw::buildCarMeshes(c.look, c.frame);
        std::vector<const Mesh*> all = {m.paint.get(),     m.glass.get(),     m.trim.get(),
                                        m.headLamps.get(), m.tailLamps.get(), m.reverseLamps.get()};
        for (const Mesh* part : all) {
            EXPECT_TRUE(part->valid());
            EXPECT_EQ(part->normals.size(), part->vertices.size());
            EXPECT_EQ(facesAgainstTheirNormals(*part), 0) << part->name;
        }
        EXPECT_FALSE(m.glass->triangles.empty());
        EXPECT_EQ(openOrFlippedEdges(all), 0);
        // Body plus the small closed fittings: less than its bounding box, and not folded
        // flat (a tiny car is mostly arches).
        float len = std::max(c.frame.length, 1.5f), wid = std::max(c.frame.width, 0.8f);
        float hgt = std::max(c.frame.height, 0.6f);
        double v = signedVolume(all);
        EXPECT_GT(v, 0.2 * len * wid * hgt);
        EXPECT_LT(v, 1.0 * len * wid * hgt);
    }
}

TEST(CarMesh, TheBodyTakesItsSizeAndProfileFromTheNumbers) {
    const CarFrame frame = frameOf(4.2f, 1.8f, 1.3f);
    for (CarStyle style : {CarStyle::Hatch, CarStyle::Sports, CarStyle::Suv}) {
        SCOPED_TRACE(static_cast<int>(style));
        CarLook look = nw::carLookFor(style);
        nw::CarMeshes m = nw::buildCarMeshes(look, frame);
        const nw::Bounds& b = m.paint->bounds;
        // Roof at the car's height, nose and tail at its length (the bumpers stand a few
        // centimetres proud), the body at its width (the mirrors stand out further).
        EXPECT_NEAR(b.max().y, frame.height, 0.01f);
        EXPECT_NEAR(b.max().z, frame.length / 2, 0.03f);
        EXPECT_NEAR(b.min().z, -frame.length / 2, 0.03f);
        EXPECT_GT(b.size.x, frame.width);
        EXPECT_LT(b.size.x, frame.width + 0.4f);

        float nose = frame.length / 2;
        // The middle of the roof, between the screens.
        float roofMid =
            look.bonnet + look.screenRake + (look.cabin - look.screenRake - look.rearRake) / 2;
        nw::CarSection mid = nw::carSectionAt(look, frame, frame.length * (0.5f - roofMid));
        nw::CarSection bonnet =
            nw::carSectionAt(look, frame, nose - look.bonnet * frame.length * 0.5f);
        EXPECT_NEAR(mid.bottom, look.clearance, 1e-3f);
        EXPECT_NEAR(mid.belt, look.belt * frame.height, 1e-3f);
        EXPECT_GT(mid.top, 0.95f * frame.height);
        EXPECT_LE(bonnet.top, look.belt * frame.height + 1e-3f);
        EXPECT_NEAR(mid.halfWidth, frame.width / 2, 1e-3f);
        // The arches clear the tyres over both axles.
        for (float axle : {frame.frontAxle, frame.rearAxle})
            EXPECT_GT(nw::carSectionAt(look, frame, axle).bottom, 2 * frame.wheelRadius);
    }
    // A longer bonnet moves the windscreen back.
    CarLook shortNose = nw::carLookFor(CarStyle::Saloon), longNose = shortNose;
    shortNose.bonnet = 0.2f;
    longNose.bonnet = 0.4f;
    float z = frame.length / 2 - 0.3f * frame.length;
    EXPECT_GT(nw::carSectionAt(shortNose, frame, z).top,
              nw::carSectionAt(longNose, frame, z).top + 0.2f);
}

TEST(CarMesh, LampsSitOnTheEndsOfTheBody) {
    const CarFrame frame = frameOf(4.0f, 1.8f, 1.25f);
    for (CarStyle style : {CarStyle::Hatch, CarStyle::Saloon, CarStyle::Sports, CarStyle::Suv}) {
        SCOPED_TRACE(static_cast<int>(style));
        CarLook look = nw::carLookFor(style);
        nw::CarMeshes m = nw::buildCarMeshes(look, frame);
        nw::CarSection nose = nw::carSectionAt(look, frame, frame.length / 2);
        nw::CarSection tail = nw::carSectionAt(look, frame, -frame.length / 2);
        auto within = [](const nw::Bounds& lamps, const nw::CarSection& s, float z) {
            return lamps.min().x > -s.halfWidth && lamps.max().x < s.halfWidth &&
                   lamps.min().y > s.bottom && lamps.max().y < s.belt && lamps.min().z < z &&
                   lamps.max().z > z;  // half in, half proud
        };
        EXPECT_TRUE(within(m.headLamps->bounds, nose, frame.length / 2));
        EXPECT_TRUE(within(m.tailLamps->bounds, tail, -frame.length / 2));
        EXPECT_TRUE(within(m.reverseLamps->bounds, tail, -frame.length / 2));
        for (int side = 0; side < 2; ++side) {
            // A pair, one each side; the reversing lamps inboard of the tail lamps.
            float sign = side == 0 ? -1.0f : 1.0f;
            EXPECT_GT(sign * m.headLamp[side].x, 0.3f);
            EXPECT_GT(sign * m.tailLamp[side].x, sign * m.reverseLamp[side].x);
            EXPECT_GT(sign * m.reverseLamp[side].x, 0.0f);
        }
    }
}

TEST(CarMesh, TheTyreClosesAndTheRimFitsInsideIt) {
    for (float r : {0.28f, 0.34f, 0.45f}) {
        SCOPED_TRACE(r);
        auto tyre = nw::buildTyreMesh(r, 0.26f);
        auto rim = nw::buildRimMesh(r, 0.26f, 5);
        EXPECT_EQ(openOrFlippedEdges({tyre.get()}), 0);
        EXPECT_GT(signedVolume({tyre.get()}), 0);
        EXPECT_NEAR(tyre->bounds.size.y, 2 * r, 0.01f);
        EXPECT_NEAR(tyre->bounds.size.x, 0.26f, 1e-3f);
        EXPECT_LT(rim->bounds.size.y, 2 * r * 0.7f);
        EXPECT_LT(rim->bounds.max().x, 0.13f);
        // Spokes and gaps: some vertices light, some dark, so a turn shows.
        int light = 0, dark = 0;
        for (const nw::Color& c : rim->colors) (c.r > 0.9f ? light : dark)++;
        EXPECT_GT(light, 0);
        EXPECT_GT(dark, 0);
    }
}

TEST(CarLamps, BrakeAndReversingLightsFollowThePedalsAndTheMotion) {
    const struct {
        float kmh, pedal;
        bool handbrake, brake, reverse;
    } cases[] = {
        {60, 1, false, false, false},  // driving on
        {60, 0, false, false, false},  // coasting
        {60, -1, false, true, false},  // braking
        {0, -1, false, false, true},   // standing on the pedal: reverse engages
        {-8, -1, false, false, true},  // backing up
        {-8, 1, false, true, false},   // throttle while rolling back brakes first
        {30, 0, true, true, false},    // handbrake
        {0, 0, false, false, false},   // parked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kmh) + " km/h, pedal " + std::to_string(c.pedal));
        nw::LampState s = nw::lampsFor(c.kmh, c.pedal, c.handbrake);
        EXPECT_EQ(s.brake, c.brake);
        EXPECT_EQ(s.reverse, c.reverse);
    }
}

}  // namespace
