// Voice following and the mixing loop (linear interpolation for pitch, soft clip at the end).
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/Engine.h"

namespace nw {

void Mixer::mix(Engine& engine, float* out, int frames) {
    // Follow the sources: new voices join, cut ones leave, loop flags track the source.
    std::unordered_set<uint64_t> cut, listed;
    for (AudioSource* s : engine.findObjectsOfType<AudioSource>()) {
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
    }
    std::erase_if(voices_, [&](const Playing& p) {
        AudioSource* s = p.source.get();
        return !s || !s->isActiveAndEnabled() || cut.count(p.id);
    });

    float listener = AudioListener::volume();
    for (Playing& p : voices_) {
        AudioSource& s = *p.source;
        if (s.paused()) continue;
        const std::vector<float>& data = p.clip->samples;
        auto len = static_cast<double>(data.size());
        double step = std::max(0.0f, s.pitch) * static_cast<double>(p.clip->sampleRate) / rate_;
        float gain = s.mute ? 0.0f : listener * std::clamp(s.volume, 0.0f, 1.0f) * p.volumeScale;
        for (int i = 0; i < frames; ++i) {
            if (p.cursor >= len) {
                if (!p.loop) break;
                p.cursor = std::fmod(p.cursor, len);
            }
            auto i0 = static_cast<size_t>(p.cursor);
            size_t i1 = i0 + 1 < data.size() ? i0 + 1 : (p.loop ? 0 : i0);
            auto f = static_cast<float>(p.cursor - static_cast<double>(i0));
            out[i] += gain * (data[i0] + (data[i1] - data[i0]) * f);
            p.cursor += step;
        }
    }
    std::erase_if(finished_, [&](uint64_t id) { return !listed.count(id); });
    std::erase_if(voices_, [&](const Playing& p) {
        bool done = !p.loop && p.cursor >= static_cast<double>(p.clip->samples.size());
        if (done) finished_.insert(p.id);
        return done;
    });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace nw
