// A developer's look at a world file: generates it, builds it into a scene with a sun and
// a free camera, and either flies that camera in a window (W/S A/D to move, Q/E down and
// up, arrows to turn, Shift faster, F12 a picture in the current folder, Escape to quit)
// or, given shots, writes one picture per shot and exits:
//   nw_world_view WORLD.json [--offscreen] [--shot ROAD,DISTANCE,OFFSET,HEIGHT,TURN,PITCH,FILE]...
// A shot's camera stands OFFSET metres right of ROAD's centre line DISTANCE metres along
// it, HEIGHT above it, facing along the road turned TURN degrees, PITCH degrees down.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/DesktopSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSettings.h"
#include "platform/world/WorldData.h"
#include "platform/world/WorldGen.h"
#include "platform/world/WorldScene.h"

namespace {

using namespace nw;

// One camera placement and the picture it is saved to. The defaults count on their own: main
// builds the interactive start view from a Shot with only its road set, which gives distance 0 on
// the centre line, 2 m up and pitched 10 degrees down.
struct Shot {
    std::string road, file;
    float distance = 0, offset = 0, height = 2, turn = 0, pitch = 10;
};

// Splits at commas and accepts exactly seven fields, so a file name cannot hold a comma, and an
// empty one after a last comma is refused because getline yields no seventh field. On false `s`
// may be half filled and must be dropped.
bool parseShot(const std::string& text, Shot& s) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string p; std::getline(in, p, ',');) parts.push_back(p);
    if (parts.size() != 7) return false;
    try {
        s.road = parts[0];
        s.distance = std::stof(parts[1]);
        s.offset = std::stof(parts[2]);
        s.height = std::stof(parts[3]);
        s.turn = std::stof(parts[4]);
        s.pitch = std::stof(parts[5]);
    } catch (...) {
        // std::stof throws both for text that does not start with a number and for one out of
        // float's range; either makes the whole shot unreadable.
        return false;
    }
    s.file = parts[6];
    return true;
}

class FreeCamera final : public Behaviour {
public:
    // In degrees, and the source of the camera's rotation: update() rebuilds the transform from
    // these each time, so code that turns the camera must set them too, as place() does.
    float yaw = 0, pitch = 10;
    int pictures = 0;
    // Borrowed from main; while it is null, F12 does nothing.
    DesktopSession* session = nullptr;

    void update() override {
        const float dt = Time::unscaledDeltaTime();
        // Metres for this frame, not per second: with a frame time of 1/60 s, 12 gives 0.2 m and
        // Shift's 60 gives 1 m.
        const float speed = (Input::getKey(Key::LeftShift) ? 60.0f : 12.0f) * dt;
        if (Input::getKey(Key::LeftArrow)) yaw -= 70 * dt;
        if (Input::getKey(Key::RightArrow)) yaw += 70 * dt;
        if (Input::getKey(Key::UpArrow)) pitch -= 50 * dt;
        if (Input::getKey(Key::DownArrow)) pitch += 50 * dt;
        transform().setRotation(Quat::euler(pitch, yaw, 0));
        // Taken after the new rotation is set, so movement follows this frame's turn. Forward
        // includes the pitch, so W descends when looking down, while E and Q move along the
        // world's vertical.
        const Vec3 fwd = transform().rotation() * Vec3{0, 0, 1};
        const Vec3 right = transform().rotation() * Vec3{1, 0, 0};
        Vec3 p = transform().position();
        if (Input::getKey(Key::W)) p += fwd * speed;
        if (Input::getKey(Key::S)) p -= fwd * speed;
        if (Input::getKey(Key::D)) p += right * speed;
        if (Input::getKey(Key::A)) p -= right * speed;
        if (Input::getKey(Key::E)) p.y += speed;
        if (Input::getKey(Key::Q)) p.y -= speed;
        transform().setPosition(p);
        if (Input::getKeyDown(Key::F12) && session) {
            std::vector<uint8_t> px;
            int w = 0, h = 0;
            // Counted up before use, so the first is worldview-1.png; a failed picture still uses
            // up its number, and each run starts again from 1.
            const std::string name = "worldview-" + std::to_string(++pictures) + ".png";
            if (session->renderer()->readFrame(px, w, h) && writePng(name, w, h, px))
                std::printf("%s\n", name.c_str());
        }
    }
};

void place(Transform& t, const GeneratedWorld& w, const Shot& s, FreeCamera& cam) {
    const RoadPath* road = w.road(s.road);
    // An unknown road name falls back to the first road without a message; the world must have at
    // least one road.
    if (!road) road = &w.roads.front();
    t.setPosition(road->place(s.distance, s.offset, s.height));
    // A road heading of 90 with a turn of 180 gives 270, looking back along the road.
    cam.yaw = road->headingAt(s.distance) + s.turn;
    cam.pitch = s.pitch;
    t.setRotation(Quat::euler(cam.pitch, cam.yaw, 0));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: nw_world_view WORLD.json [--offscreen] [--shot "
                     "ROAD,DISTANCE,OFFSET,HEIGHT,TURN,PITCH,FILE]...\n");
        return 2;
    }
    bool offscreen = false;
    std::vector<Shot> shots;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        Shot s;
        if (a == "--offscreen") {
            offscreen = true;
        } else if (a == "--shot" && i + 1 < argc && parseShot(argv[i + 1], s)) {
            shots.push_back(s);
            ++i;
        } else {
            std::fprintf(stderr, "nw_world_view: cannot read '%s'\n", a.c_str());
            return 2;
        }
    }
    const auto data = readWorldFile(argv[1], argv[1]);
    // Exit status 1 means the world could not be read or a picture not written; 2 means bad
    // arguments or a session that did not open.
    if (!data) return 1;
    // Only the generation is timed, not reading the file or building the scene.
    const auto t0 = std::chrono::steady_clock::now();
    const GeneratedWorld world = generateWorld(*data);
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("%s: %zu pieces, %zu triangles, %zu scenery items, %.0f ms\n", data->name.c_str(),
                world.pieces.size(), world.triangleCount(), world.scenery.size(),
                std::chrono::duration<double, std::milli>(t1 - t0).count());

    Engine engine;
    // Declared after the engine it refers to, so it is destroyed first.
    DesktopSession session(engine);
    DesktopConfig cfg;
    cfg.audio = false;
    cfg.offscreen = offscreen;
    cfg.title = "world: " + data->name;
    if (!session.open(cfg)) {
        std::fprintf(stderr, "nw_world_view: %s\n", session.failure().c_str());
        return 2;
    }
    // Set inside the scene callback and used by the shots below; the component belongs to its game
    // object, so it is not deleted here.
    FreeCamera* cam = nullptr;
    engine.buildScene("world", [&](Scene& s) {
        GameObject& root = buildWorldObjects(s, world);
        GameObject& sun = s.create("sun", &root);
        sun.transform().setRotation(Quat::euler(50, 35, 0));
        auto& light = sun.addComponent<Light>();
        light.type = LightType::Directional;
        light.color = Color{1, 0.95f, 0.86f, 1};
        light.intensity = 0.85f;
        root.addComponent<RenderSettings>();
        GameObject& eye = s.create("MainCamera");
        auto& c = eye.addComponent<Camera>();
        c.farClipPlane = 1500;
        cam = &eye.addComponent<FreeCamera>();
        cam->session = &session;
        Shot start;
        start.road = world.roadNames.front();
        place(eye.transform(), world, start, *cam);
    });
    engine.frame(1.0f / 60);
    // The shots alone decide the mode: --offscreen without any goes on to the interactive loop.
    if (!shots.empty()) {
        for (const Shot& s : shots) {
            place(cam->transform(), world, s, *cam);
            std::vector<uint8_t> px;
            int w = 0, h = 0;
            // Two frames: the first after a jump of the camera may not have caught up yet.
            for (int f = 0; f < 2; ++f) {
                session.pumpEvents();
                engine.frame(1.0f / 60);
            }
            // The file is written only if the frame could be read. The first failure ends the run,
            // leaving earlier pictures in place and later shots untaken.
            if (!session.renderer()->readFrame(px, w, h) || !writePng(s.file, w, h, px)) {
                std::fprintf(stderr, "nw_world_view: could not write %s\n", s.file.c_str());
                return 1;
            }
        }
        session.close();
        return 0;
    }
    // Events are pumped before Escape is tested, and either one ends the loop before another frame
    // is run.
    while (session.pumpEvents() && !Input::getKey(Key::Escape)) {
        // The step is a fixed 1/60 s however long the frame really took.
        engine.frame(1.0f / 60);
        session.present();
    }
    session.close();
    return 0;
}
