// What a download costs the main thread: frames keep running while a body of the given size
// comes from a local server, and the figure "longestFrameMs" is the slowest of them. Also
// the decoding of a promotion-sized picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/render/PictureDecode.h"
#include "platform/render/PngWriter.h"
#include "support/LocalServer.h"

namespace {

// Each pass downloads the whole body once and steps the engine on this thread until the request
// reports done; `longest` and `frames` live outside the passes, so the first is the worst frame of
// the whole run.
void BM_DownloadWhileFramesRun(benchmark::State& state) {
    nw::Log::setEcho(false);
    nw::Engine engine;
    nw::test::LocalServer server;
    const auto size = static_cast<size_t>(state.range(0));
    server.put("/body", std::string(size, 'x'));
    nw::WebOptions options;
    // One byte above the body, so a complete download stays strictly below the limit: 65537 for
    // the 65536-byte case.
    options.maxBytes = size + 1;
    double longest = 0;
    long frames = 0;
    for (auto _ : state) {
        nw::WebRequest r = nw::WebRequest::get(server.url("/body"), options);
        while (!r.isDone()) {
            // Only the engine's frame is inside this clock; starting the request and checking its
            // body count in the benchmark's own time but not in `longest`.
            auto t0 = std::chrono::steady_clock::now();
            engine.frame(1.0f / 60);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - t0)
                                            .count());
            ++frames;
        }
        // A truncated body would make the download look cheaper than it is, so a length mismatch
        // marks the run as an error.
        if (r.text().size() != size) state.SkipWithError("short body");
    }
    state.counters["longestFrameMs"] = longest;
    state.counters["framesPerDownload"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_DownloadWhileFramesRun)->Arg(64 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void BM_DecodePromoPicture(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<uint8_t> px(static_cast<size_t>(side * side * 4));
    // The low byte of i * 37 repeats every 256 bytes; the shifted term changes every 512, so byte
    // 512 is 1 where byte 0 is 0. A flat picture would compress to almost nothing.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 37) ^ (i >> 9));
    auto file = std::filesystem::temp_directory_path() / "nw-bench-picture.png";
    nw::writePng(file.string(), side, side, px);
    // The encoded file is read into memory before the loop, which keeps disk access out of the
    // decoding time.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    const std::string png = bytes.str();
    for (auto _ : state) {
        nw::Picture p;
        std::string why;
        benchmark::DoNotOptimize(nw::decodePicture(png, p, why));
    }
    state.SetLabel(std::to_string(png.size() / 1024) + " KiB file");
}
BENCHMARK(BM_DecodePromoPicture)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
