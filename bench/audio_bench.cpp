// Cost of the synthesised music and of mixing it: rendering each track once (done on a
// worker when a scene first cues it, so no frame waits for it), mixing one 1024-sample
// block of the music with four interface sounds over it (what the audio device asks for
// about 43 times a second), and of cars' placed sounds, per voice.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Music.h"
#include "platform/audio/UiSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/packages/CarSounds.h"
#include "platform/render/Camera.h"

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
    std::vector<float> block(2 * 1024);  // stereo
    for (auto _ : state) {
        if (mixer.playing() < 5) {  // a sound played out: all four again, from the start
            fx->stop();
            for (const char* s : {"button", "claim", "purchase", "button"})
                fx->playOneShot(nw::uiSound(s));
        }
        std::fill(block.begin(), block.end(), 0.0f);
        mixer.mix(engine, block.data(), static_cast<int>(block.size() / 2));
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixMusicUnderEffects)->Unit(benchmark::kMicrosecond);

// One 1024-frame stereo block of N cars heard from a camera, each placed and panned: its
// engine note, tyre squeal and wind (all made as they play) and a looping clip (the
// siren's), so the per-voice figure covers both kinds of voice.
void BM_MixPlacedCars(benchmark::State& state) {
    nw::Log::setEcho(false);
    nw::Engine engine;
    const auto cars = static_cast<int>(state.range(0));
    engine.buildScene("Bench", [&](nw::Scene& s) {
        s.create("camera").addComponent<nw::Camera>();
        for (int i = 0; i < cars; ++i) {
            nw::GameObject& car = s.create("car");
            car.transform().setPosition({static_cast<float>(i % 5) * 6 - 12, 0, 10.0f + i});
            nw::CarSounds sounds;
            nw::addCarSounds(sounds, car);
            nw::feedCarSounds(sounds, 0.8f, 0.5f, 90);
            sounds.engine->pitch = 1.3f;
            nw::AudioSource& siren = nw::addPlacedSource(car, 15, 400);
            siren.clip = nw::synthClip("siren");
            siren.loop = true;
            siren.play();
        }
    });
    engine.frame(1.0f / 60);
    nw::Mixer mixer;
    std::vector<float> block(2 * 1024);
    for (auto _ : state) {
        std::fill(block.begin(), block.end(), 0.0f);
        mixer.mix(engine, block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    const int voices = 4 * cars;
    state.counters["voices"] = voices;
    state.counters["us_per_voice"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * voices * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixPlacedCars)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
