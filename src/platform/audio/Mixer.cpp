// Voice following and the mixing loop: linear interpolation for pitch, where a sound is
// heard from ramped at the start of each block (so a car passing makes no zipper noise),
// the Doppler ratio on top of the source's pitch, its volume as set (a mute is silent at
// once), a soft knee under the limit.
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace nw {
namespace {

// Leaves the mix alone below 0.8 and bends what is above it smoothly toward a ceiling just
// under full scale (tanh reaches 1 in floats), so a loud moment is rounded, never clipped.
float softLimit(float x) {
    constexpr float kKnee = 0.8f, kCeiling = 0.98f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float bent = kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee));
    return std::copysign(bent, x);
}

}  // namespace

EarGains Mixer::placeOf(const AudioSource& s) const {
    if (s.spatialBlend <= 0) return {1, 1};
    return spatialGains(listener_, s.transform().position(),
                        {s.spatialBlend, s.minDistance, s.maxDistance});
}

float Mixer::dopplerOf(const AudioSource& s) const {
    auto it = placed_.find(&s);
    return it != placed_.end() && it->second.source.get() == &s ? it->second.doppler : 1.0f;
}

void Mixer::followListener(Camera* camera, float dt) {
    if (camera != listenerCamera_.get()) listenerMotion_ = {};  // a cut to another camera
    listenerCamera_ = camera;
    listenerMotion_.follow(listener_.position, dt);
    for (auto& entry : placed_) entry.second.seen = false;
}

void Mixer::followSource(AudioSource& s, float dt) {
    if (s.spatialBlend <= 0) return;
    Placed& p = placed_[&s];
    if (p.source.get() != &s) p = {Ref<AudioSource>(s)};  // new, or new in its place
    const bool fresh = !p.motion.known;
    p.motion.follow(s.transform().position(), dt);
    const float target =
        dopplerRatio(listener_.position, listenerMotion_.velocity, p.motion.position,
                     p.motion.velocity, s.dopplerLevel * std::min(1.0f, s.spatialBlend));
    p.doppler = fresh ? target : glideToward(p.doppler, target, dt);
    p.seen = true;
}

void Mixer::addPlaced(float* out, const float* mono, int frames, float level, EarGains from,
                      EarGains to) const {
    if (frames <= 0 || level <= 0) return;
    // Over the first 5 ms the ears move from where they were to where they are now.
    const int ramp = std::min(frames, std::max(1, rate_ / 200));
    const float dl = (to.left - from.left) / static_cast<float>(ramp);
    const float dr = (to.right - from.right) / static_cast<float>(ramp);
    float l = from.left, r = from.right;
    for (int i = 0; i < frames; ++i) {
        if (i < ramp) {
            l += dl;
            r += dr;
        }
        out[2 * i] += mono[i] * l * level;
        out[2 * i + 1] += mono[i] * r * level;
    }
}

void Mixer::mix(Engine& engine, float* out, int frames) {
    if (frames <= 0) return;
    Camera* cam = currentCamera();
    if (cam)
        listener_ = {cam->transform().position(), cam->transform().right()};
    else
        listener_ = {};
    const double now = engine.unscaledTime();
    const float dt = lastTime_ >= 0 && now > lastTime_ ? static_cast<float>(now - lastTime_) : 0;
    lastTime_ = now;
    followListener(cam, dt);
    // Follow the sources: new voices join, cut ones leave, loop flags track the source.
    std::unordered_set<uint64_t> cut, listed;
    std::vector<Generated> generated;
    for (AudioSource* s : engine.findObjectsOfType<AudioSource>()) {
        followSource(*s, dt);
        for (uint64_t id : s->takeCutVoices()) cut.insert(id);
        for (const AudioSource::Voice& v : s->voices()) {
            listed.insert(v.id);
            if (!v.clip || v.clip->samples.empty() || finished_.count(v.id)) continue;
            auto it = std::find_if(voices_.begin(), voices_.end(),
                                   [&](const Playing& p) { return p.id == v.id; });
            if (it == voices_.end())
                voices_.push_back({Ref<AudioSource>(s), v.id, v.clip, 0, v.volumeScale, v.loop});
            else
                it->loop = v.loop;
        }
        if (s->generator && s->isActiveAndEnabled() && !s->paused()) {
            auto it = std::find_if(generated_.begin(), generated_.end(), [&](const Generated& g) {
                return g.source.get() == s && g.generator == s->generator.get();
            });
            generated.push_back({Ref<AudioSource>(s), s->generator.get(),
                                 it != generated_.end() ? it->last : EarGains{-1, -1}});
        }
    }
    generated_ = std::move(generated);
    std::erase_if(placed_, [](const auto& entry) { return !entry.second.seen; });
    std::erase_if(voices_, [&](const Playing& p) {
        AudioSource* s = p.source.get();
        return !s || !s->isActiveAndEnabled() || cut.count(p.id);
    });

    scratch_.resize(static_cast<size_t>(frames));
    float* mono = scratch_.data();
    const float listenerVolume = AudioListener::volume();
    auto levelOf = [&](const AudioSource& s, float scale) {
        return s.mute ? 0.0f : listenerVolume * std::clamp(s.volume, 0.0f, 1.0f) * scale;
    };
    for (Playing& p : voices_) {
        AudioSource& s = *p.source;
        if (s.paused()) continue;
        const std::vector<float>& data = p.clip->samples;
        auto len = static_cast<double>(data.size());
        double step = std::max(0.0f, s.pitch) * dopplerOf(s) *
                      static_cast<double>(p.clip->sampleRate) / rate_;
        int n = 0;
        for (; n < frames; ++n) {
            if (p.cursor >= len) {
                if (!p.loop) break;
                p.cursor = std::fmod(p.cursor, len);
            }
            auto i0 = static_cast<size_t>(p.cursor);
            size_t i1 = i0 + 1 < data.size() ? i0 + 1 : (p.loop ? 0 : i0);
            auto f = static_cast<float>(p.cursor - static_cast<double>(i0));
            mono[n] = data[i0] + (data[i1] - data[i0]) * f;
            p.cursor += step;
        }
        const EarGains to = placeOf(s);
        addPlaced(out, mono, n, levelOf(s, p.volumeScale), p.last.left < 0 ? to : p.last, to);
        p.last = to;
    }
    for (Generated& g : generated_) {
        AudioSource& s = *g.source;
        const EarGains to = placeOf(s);
        const EarGains from = g.last.left < 0 ? to : g.last;
        g.last = to;
        const float level = levelOf(s, 1);
        // Out of earshot (muted, or past its far distance): not made at all.
        if (level <= 0 || std::max({from.left, from.right, to.left, to.right}) <= 0) continue;
        g.generator->render(mono, frames, rate_, std::max(0.0f, s.pitch) * dopplerOf(s));
        addPlaced(out, mono, frames, level, from, to);
    }
    std::erase_if(finished_, [&](uint64_t id) { return !listed.count(id); });
    std::erase_if(voices_, [&](const Playing& p) {
        bool done = !p.loop && p.cursor >= static_cast<double>(p.clip->samples.size());
        if (done) finished_.insert(p.id);
        return done;
    });
    for (int i = 0; i < 2 * frames; ++i) out[i] = softLimit(out[i]);
}

}  // namespace nw
