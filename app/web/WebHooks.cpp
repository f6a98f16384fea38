// What a page's script may ask of the running game (the browser test does): the scene dump
// that --dump writes at the end of a desktop run, at any moment; a download through the
// game's own web request, to see its bounds hold in the browser; and a picture decoded as
// the promotion window decodes its own, on the main thread between frames; and how far a
// point is from the running world's roads, to see a chaser keep to them; and how wide the
// interface font sets a line, to see which scripts it draws and that it is shaped. Browser
// build only.
#include <emscripten.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SceneDump.h"
#include "platform/core/Engine.h"
#include "platform/nav/RoadGraph.h"
#include "platform/nav/RoadNetwork.h"
#include "platform/net/WebRequest.h"
#include "platform/render/PictureDecode.h"
#include "platform/render/PictureJob.h"
#include "platform/system/FileIo.h"
#include "platform/text/Font.h"

namespace {
std::vector<nw::WebRequest>& downloads() {
    static std::vector<nw::WebRequest> all;
    return all;
}
std::vector<nw::PictureJob>& pictures() {
    static std::vector<nw::PictureJob> all;
    return all;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* nw_scene_dump() {
    static std::string text;
    text = nw::app::dumpScenes(nw::Engine::current()).dump();
    return text.c_str();
}

// Starts a download with a bound on its body; returns its number for nw_download_result.
extern "C" EMSCRIPTEN_KEEPALIVE int nw_download_start(const char* url, int maxBytes) {
    nw::WebOptions options = nw::webDefaults();
    if (maxBytes > 0) options.maxBytes = static_cast<size_t>(maxBytes);
    downloads().push_back(nw::WebRequest::get(url, options));
    return static_cast<int>(downloads().size()) - 1;
}

// Empty while it runs; then {"error", "status", "bytes"} as the game would see them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nw_download_result(int id) {
    static std::string text;
    text.clear();
    if (id < 0 || static_cast<size_t>(id) >= downloads().size()) return "";
    const nw::WebRequest& r = downloads()[static_cast<size_t>(id)];
    if (r.isDone())
        text =
            nlohmann::json{{"error", r.error()}, {"status", r.status()}, {"bytes", r.text().size()}}
                .dump();
    return text.c_str();
}

// Starts decoding the picture file at `path` (in the page's file system); returns its
// number for nw_picture_result, or -1 when the file cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE int nw_picture_start(const char* path) {
    auto bytes = nw::readBoundedFile(path, 16u << 20, nullptr);
    if (!bytes) return -1;
    pictures().push_back(nw::PictureJob::start(std::move(*bytes), nw::kMaxPictureSide));
    return static_cast<int>(pictures().size()) - 1;
}

// Empty while it waits; then {"ok", "error", "width", "height"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nw_picture_result(int id) {
    static std::string text;
    text.clear();
    if (id < 0 || static_cast<size_t>(id) >= pictures().size()) return "";
    nw::PictureJob& job = pictures()[static_cast<size_t>(id)];
    if (!job.isDone()) return "";
    nw::Picture p = job.take();
    text =
        nlohmann::json{
            {"ok", job.ok()}, {"error", job.error()}, {"width", p.width}, {"height", p.height}}
            .dump();
    return text.c_str();
}

// Metres across from (x, y, z) to the centre line of the nearest road of the running world;
// -1 when no world with roads is loaded.
extern "C" EMSCRIPTEN_KEEPALIVE double nw_road_gap(double x, double y, double z) {
    const auto* net = nw::Engine::current().findObjectOfType<nw::RoadNetwork>();
    if (!net || !net->graph || net->graph->empty()) return -1;
    const nw::Vec3 p{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    const nw::Vec3 on = nw::nearestRoadSpot(*net->graph, p).position;
    return std::hypot(on.x - p.x, on.z - p.z);
}

// Pixels wide of one line of UTF-8 text at `px`, as the interface lays it out.
extern "C" EMSCRIPTEN_KEEPALIVE double nw_text_width(const char* line, double px) {
    return nw::Font::shared().measure(line, static_cast<float>(px));
}
