// Cost of the synthesised music and of mixing it: rendering each track once (done on a
// worker when a scene first cues it, so no frame waits for it), and mixing one 1024-sample
// block of the music with four interface sounds over it (what the audio device asks for
// about 43 times a second).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Music.h"
#include "platform/audio/UiSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

void BM_RenderTrack(benchmark::State& state, const std::string& name) {
    size_t samples = 0;
    for (auto _ : state) {
        nw::AudioClipPtr c = nw::renderMusicTrack(name);
        samples = c->samples.size();
        benchmark::DoNotOptimize(c);
    }
    state.counters["seconds"] = static_cast<double>(samples) / 22050.0;
    state.counters["MB"] = static_cast<double>(samples * sizeof(float)) / 1e6;
}
BENCHMARK_CAPTURE(BM_RenderTrack, menu, std::string("menu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTrack, drive1, std::string("drive1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTrack, drive2, std::string("drive2"))->Unit(benchmark::kMillisecond);

void BM_MixMusicUnderEffects(benchmark::State& state) {
    nw::Log::setEcho(false);
    nw::Engine engine;
    nw::AudioSource* music = nullptr;
    nw::AudioSource* fx = nullptr;
    engine.buildScene("Bench", [&](nw::Scene& s) {
        nw::GameObject& o = s.create("SoundManager");
        music = &o.addComponent<nw::AudioSource>();
        fx = &o.addComponent<nw::AudioSource>();
    });
    music->clip = nw::musicTrack("drive1");
    music->loop = true;
    music->volume = 0.35f;
    music->play();
    nw::Mixer mixer;
    std::vector<float> block(1024);
    for (auto _ : state) {
        if (mixer.playing() < 5) {  // a sound played out: all four again, from the start
            fx->stop();
            for (const char* s : {"button", "claim", "purchase", "button"})
                fx->playOneShot(nw::uiSound(s));
        }
        std::fill(block.begin(), block.end(), 0.0f);
        mixer.mix(engine, block.data(), static_cast<int>(block.size()));
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixMusicUnderEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
