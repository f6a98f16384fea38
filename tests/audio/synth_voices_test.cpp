// The sounds made as they play: the engine note's firing tone sits at its idle frequency
// times the pitch the car sets from its revs and grows louder and brighter with the load;
// tyres are silent while they grip and squeal as they slide; the wind grows with speed.
// None goes past full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/EngineNote.h"
#include "platform/audio/TyreSqueal.h"
#include "platform/audio/WindNoise.h"

namespace nw {
namespace {

constexpr int kRate = 44100;

// `seconds` of the generator after half a second for its parameters to settle.
std::vector<float> render(SoundGenerator& g, float pitch, float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    std::vector<float> settle(kRate / 2);
    for (size_t at = 0; at < settle.size(); at += 1024)
        g.render(settle.data() + at, static_cast<int>(std::min<size_t>(1024, settle.size() - at)),
                 kRate, pitch);
    for (size_t at = 0; at < out.size(); at += 1024)
        g.render(out.data() + at, static_cast<int>(std::min<size_t>(1024, out.size() - at)), kRate,
                 pitch);
    return out;
}

double rms(const std::vector<float>& x) {
    double e = 0;
    for (float v : x) e += static_cast<double>(v) * v;
    return std::sqrt(e / static_cast<double>(x.size()));
}

float peak(const std::vector<float>& x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

// Strength of the `hz` component (Goertzel).
double strength(const std::vector<float>& x, double hz) {
    const double w = 2 * 3.14159265358979 * hz / kRate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float v : x) {
        const double s = v + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<double>(x.size());
}

// The strongest frequency between `lo` and `hi` hertz.
double strongest(const std::vector<float>& x, double lo, double hi) {
    double best = lo, bestStrength = -1;
    for (double hz = lo; hz <= hi; hz += 0.5)
        if (double s = strength(x, hz); s > bestStrength) {
            bestStrength = s;
            best = hz;
        }
    return best;
}

TEST(EngineNote, FiringToneFollowsThePitch) {
    for (float pitch : {0.75f, 1.0f, 1.3f, 1.6f}) {
        SCOPED_TRACE(pitch);
        EngineNote note;
        note.load = 0.5f;
        auto x = render(note, pitch, 1);
        EXPECT_NEAR(strongest(x, 35, 200), note.idleHz * pitch, 1.0);
        EXPECT_LT(peak(x), 1.0f);
    }
}

TEST(EngineNote, LoadMakesItLouderAndBrighter) {
    EngineNote coasting, pulling;
    coasting.load = 0;
    pulling.load = 1;
    auto c = render(coasting, 1.2f, 1), p = render(pulling, 1.2f, 1);
    EXPECT_GT(rms(p), 1.25 * rms(c));
    // Upper harmonics against the fundamental.
    const double f = 55 * 1.2;
    const auto upper = [&](const std::vector<float>& x) {
        return (strength(x, 4 * f) + strength(x, 5 * f)) / strength(x, f);
    };
    EXPECT_GT(upper(p), 2 * upper(c));
    EXPECT_LT(peak(p), 1.0f);
}

TEST(EngineNote, ARevChangeGlidesWithoutAJump) {
    EngineNote note;
    note.load = 1;
    std::vector<float> a(2048), b(2048);
    note.render(a.data(), 2048, kRate, 1.0f);
    note.render(b.data(), 2048, kRate, 1.6f);
    // The largest step from one sample to the next is no larger across the change.
    float inside = 0;
    for (size_t i = 1; i < a.size(); ++i) inside = std::max(inside, std::fabs(a[i] - a[i - 1]));
    float across = std::fabs(b[0] - a.back());
    for (size_t i = 1; i < 64; ++i) across = std::max(across, std::fabs(b[i] - b[i - 1]));
    EXPECT_LT(across, 1.5f * inside);
}

TEST(CarNoises, SilentAtRestAndGrowingWithSlipAndSpeed) {
    TyreSqueal gripping, sliding, skidding;
    gripping.slip = 0;
    sliding.slip = 0.5f;
    skidding.slip = 1;
    const double g = rms(render(gripping, 1, 0.5f)), s = rms(render(sliding, 1, 0.5f));
    auto k = render(skidding, 1, 0.5f);
    EXPECT_LT(g, 1e-4);
    EXPECT_GT(s, 0.01);
    EXPECT_GT(rms(k), 1.5 * s);
    EXPECT_LT(peak(k), 1.0f);
    // The whistle sits near a kilohertz.
    EXPECT_NEAR(strongest(k, 500, 2000), 1200, 120);

    double last = -1;
    for (float speed : {0.0f, 10.0f, 30.0f, 55.0f}) {
        SCOPED_TRACE(speed);
        WindNoise wind;
        wind.speed = speed;
        auto x = render(wind, 1, 0.5f);
        if (speed == 0) {
            EXPECT_LT(rms(x), 1e-4);
        }
        EXPECT_GT(rms(x), last);
        EXPECT_LT(peak(x), 1.0f);
        last = rms(x);
    }
}

}  // namespace
}  // namespace nw
