// Drawing through the current camera: what is in front of it shows, camera switches take
// effect, a view that did not change is shown again without being drawn (and any change
// draws it anew), screenshots land on disk at the asked size.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenCapture.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

// Shared set-up for the camera and screenshot tests. A test builds a scene, calls drawFrame(),
// then reads the pixels or the renderer's counters. Tests that need other objects build their own
// scene instead of calling build().
class SceneDraw : public OffscreenFixture {
protected:
    // Both point into the scene that build() makes and are null before it. The still-view test
    // sets cameraA from its own scene and leaves cameraB null.
    GameObject* cameraA = nullptr;
    GameObject* cameraB = nullptr;

    // Gives each camera a colour of its own at the centre of the frame: the main one looks along
    // +Z at the red box, the other along -Z at the blue wall. One centre pixel then tells which
    // camera drew.
    void build() {
        engine.buildScene("draw", [&](Scene& s) {
            GameObject& cam = s.create("MainCamera");
            cam.addComponent<Camera>();
            cameraA = &cam;
            GameObject& box = s.create("RedBox");
            box.transform().setPosition({0, 0, 4});
            box.addComponent<MeshRenderer>(primitives::box(),
                                           std::make_shared<Material>("red", Color::red()));
            // A second camera looking away from the box, at a blue wall.
            GameObject& other = s.create("OtherCamera");
            other.transform().setRotation(Quat::euler(0, 180, 0));
            auto& c = other.addComponent<Camera>();
            // Above the main camera's depth, so this camera takes the frame whenever it is active.
            c.depth = 1;
            cameraB = &other;
            // Inactive at first, so until a test activates it the main camera draws in spite of
            // its lower depth.
            other.setActive(false);
            GameObject& wall = s.create("BlueWall");
            wall.transform().setPosition({0, 0, -5});
            wall.transform().setLocalScale({20, 20, 1});
            wall.addComponent<MeshRenderer>(primitives::box(),
                                            std::make_shared<Material>("blue", Color::blue()));
        });
    }
};

TEST_F(SceneDraw, RedBoxInFrontOfTheCameraMakesTheCentreRed) {
    build();
    drawFrame();
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    Rgba c = centre();
    EXPECT_GT(c.r, 120);
    EXPECT_LT(c.g, 40);
    EXPECT_LT(c.b, 40);
    // A corner is sky, not box.
    Rgba corner = at(5, 5);
    EXPECT_GT(corner.b, corner.r);
}

TEST_F(SceneDraw, ActivatingAHigherDepthCameraChangesThePicture) {
    build();
    drawFrame();
    EXPECT_GT(centre().r, 120);
    // Both cameras are active now, and the higher depth decides.
    cameraB->setActive(true);
    drawFrame();
    Rgba c = centre();
    EXPECT_GT(c.b, 120);
    EXPECT_LT(c.r, 40);
    // Deactivating it hands the frame back to the main camera.
    cameraB->setActive(false);
    drawFrame();
    EXPECT_GT(centre().r, 120);
}

TEST_F(SceneDraw, AmongEqualDepthsTheCameraEnabledLastDraws) {
    build();
    // Level with the main camera, so only the order of enabling is left to choose between them.
    cameraB->getComponent<Camera>()->depth = 0;
    // Activating the object counts as enabling its camera, which makes B the later of the two.
    cameraB->setActive(true);
    drawFrame();
    EXPECT_GT(centre().b, 120);
    // Switching the main camera's object off and on makes it the latest again.
    cameraA->setActive(false);
    cameraA->setActive(true);
    drawFrame();
    EXPECT_GT(centre().r, 120);
    // Switching the component alone must count as much as switching its whole object.
    cameraB->getComponent<Camera>()->setEnabled(false);
    cameraB->getComponent<Camera>()->setEnabled(true);
    drawFrame();
    EXPECT_GT(centre().b, 120);
}

TEST_F(SceneDraw, MaterialsSharingABatchDrawInOneCall) {
    // One material object and one box mesh for all fifty, which is what lets them share a draw
    // call.
    auto shared = std::make_shared<Material>("grey", Color::grey());
    engine.buildScene("batch", [&](Scene& s) {
        s.create("Cam").addComponent<Camera>();
        for (int i = 0; i < 50; ++i) {
            GameObject& o = s.create("b");
            // A grid of ten columns and five rows, 12 m ahead: i = 37 lands at x = 2, y = 1.
            o.transform().setPosition(
                {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 12});
            o.addComponent<MeshRenderer>(primitives::box(), shared);
        }
    });
    drawFrame();
    const FrameStats& st = session->renderer()->stats();
    EXPECT_EQ(st.renderers, 50);
    EXPECT_EQ(st.meshDrawCalls, 1);
    // A box has six faces of two triangles each, so fifty boxes make 600.
    EXPECT_EQ(st.triangles, 50 * 12);
}

// Each round draws the unchanged view, expects it to be reused, makes one change and expects a
// fresh drawing. The changes pile up, and the frame drawn after one is the picture the next round
// expects to see reused.
TEST_F(SceneDraw, AStillViewIsShownAgainAndAnyChangeDrawsItAnew) {
    RenderSettings* look = nullptr;
    Light* sun = nullptr;
    GameObject* box = nullptr;
    engine.buildScene("still", [&](Scene& s) {
        cameraA = &s.create("MainCamera");
        cameraA->addComponent<Camera>();
        box = &s.create("RedBox");
        box->transform().setPosition({0, 0, 4});
        box->addComponent<MeshRenderer>(primitives::box(),
                                        std::make_shared<Material>("red", Color::red()));
        look = &s.create("look").addComponent<RenderSettings>();
        GameObject& o = s.create("sun");
        sun = &o.addComponent<Light>();
        sun->type = LightType::Directional;
        sun->intensity = 0.3f;  // the ambient light shows too
    });
    auto* drawn = box->getComponent<MeshRenderer>();
    // The order matters: hiding the box comes last, because changes to its colour, place or mesh
    // would not show once it is gone.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the box's colour", [&] { drawn->material().setColor(Color::green()); }},
        {"the box moved",
         [&] {
             box->transform().setPosition({0.3f, 0, 4});
         }},
        {"the camera turned", [&] { cameraA->transform().setRotation(Quat::euler(0, 3, 0)); }},
        {"the ambient light",
         [&] {
             look->ambient = Color{0.9f, 0.2f, 0.2f, 1};
         }},
        {"the sun", [&] { sun->intensity = 0.05f; }},
        {"a mesh rewritten", [&] { drawn->mesh->markChanged(); }},
        {"the box hidden", [&] { drawn->setEnabled(false); }},
    };
    // Draws the scene once so that the first round already has a picture to reuse.
    drawFrame();
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        drawFrame();
        EXPECT_TRUE(session->renderer()->stats().sceneReused);
        // A copy, to hold against the frame drawn after the change.
        std::vector<uint8_t> still = pixels;
        change();
        drawFrame();
        EXPECT_FALSE(session->renderer()->stats().sceneReused);
        // markChanged() is called without touching a vertex, so the view must be drawn again but
        // comes out the same; the other changes must show in the pixels.
        if (std::string(what) != "a mesh rewritten") {
            EXPECT_NE(pixels, still);
        }
    }
}

TEST_F(SceneDraw, ScreenshotsAreWrittenAtTheirSuperSize) {
    build();
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // removal clears what an earlier run with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() / ("nw_shot_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine.dataDir = dir.string();
    // Both shots are asked for before the frame is drawn, and the files are looked for only after
    // it.
    ScreenCapture::captureScreenshot("one.png");
    ScreenCapture::captureScreenshot("two.png", 2);
    drawFrame();
    ASSERT_TRUE(std::filesystem::exists(dir / "one.png"));
    ASSERT_TRUE(std::filesystem::exists(dir / "two.png"));
    // PNG header: width and height big-endian at bytes 16 and 20.
    auto size = [](const std::filesystem::path& p) {
        std::FILE* f = std::fopen(p.c_str(), "rb");
        unsigned char h[24] = {};
        EXPECT_EQ(std::fread(h, 1, 24, f), 24u);
        std::fclose(f);
        // For a width of 1280 the four bytes are 0, 0, 5, 0, and 5 << 8 is 1280; for a height of
        // 720 they end in 2, 208, which is 512 + 208.
        return std::pair<int, int>{(h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19],
                                   (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23]};
    };
    EXPECT_EQ(size(dir / "one.png"), (std::pair<int, int>{1280, 720}));
    EXPECT_EQ(size(dir / "two.png"), (std::pair<int, int>{2560, 1440}));
    std::filesystem::remove_all(dir);
}

TEST_F(SceneDraw, APlayersScreenshotsGoToTheirFolderAndNeverReplaceAnEarlierOne) {
    build();
    auto dir = std::filesystem::temp_directory_path() / ("nw_shots_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine.dataDir = dir.string();
    // Three in one frame, and one more the next: each its own file.
    std::vector<std::string> names;
    // The name comes back at once, before the frame is drawn, and is relative to the data folder.
    for (int i = 0; i < 3; ++i) names.push_back(ScreenCapture::captureToScreenshots("nitroway"));
    drawFrame();
    names.push_back(ScreenCapture::captureToScreenshots("nitroway"));
    drawFrame();
    std::set<std::string> distinct(names.begin(), names.end());
    // The set drops repeats, so equal sizes mean that no two of the names are the same.
    EXPECT_EQ(distinct.size(), names.size());
    for (const std::string& n : names) {
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(n.rfind("screenshots/nitroway-", 0), 0u) << n;
        EXPECT_TRUE(std::filesystem::exists(dir / n)) << n;
    }
    std::filesystem::remove_all(dir);
}

// The first copy carries no number; the third ends in -3.
TEST(ScreenshotName, CarriesTheNameTheMomentAndACopyNumber) {
    EXPECT_EQ(ScreenCapture::screenshotName("nitroway-mission", "20261225-150102", 1),
              "screenshots/nitroway-mission-20261225-150102.png");
    EXPECT_EQ(ScreenCapture::screenshotName("nitroway", "20261225-150102", 3),
              "screenshots/nitroway-20261225-150102-3.png");
}

// Screenshot names come from scene data: they may not leave the data folder or make folders.
TEST_F(SceneDraw, ScreenshotNamesStayInsideTheDataFolder) {
    build();
    auto dir = std::filesystem::temp_directory_path() / ("nw_names_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data" / "shots");
    std::filesystem::create_directories(dir / "elsewhere");
    // A link inside the data folder that leads out of it: linked/x.png contains no "..", yet would
    // land in elsewhere.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "data" / "linked");
    engine.dataDir = (dir / "data").string();
    struct Case {
        const char* name;
        bool written;
    };
    // What counts is where a name ends up, not whether it has dots: shots/../back.png comes back
    // into the data folder, while shots/../../out2.png climbs one level above it. A name in a
    // folder that does not exist is refused too.
    const Case cases[] = {
        {"plain.png", true},   {"shots/inner.png", true},       {"shots/../back.png", true},
        {"../out.png", false}, {"shots/../../out2.png", false}, {"new/folder/x.png", false},
        {"", false},           {"linked/x.png", false},
    };
    const std::string absolute = (dir / "abs.png").string();
    for (const Case& c : cases) ScreenCapture::captureScreenshot(c.name);
    // Joining an absolute path to a folder with std::filesystem drops the folder, so such a name
    // needs refusing in its own right.
    ScreenCapture::captureScreenshot(absolute);
    drawFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty name joined to the data folder is the folder itself, which exists, so the check
        // below would say nothing about a file.
        if (*c.name == 0) continue;
        EXPECT_EQ(std::filesystem::exists(dir / "data" / c.name), c.written);
        // The error must be logged for refused names and must be absent for written ones.
        EXPECT_EQ(
            Log::contains(std::string("screenshot ") + c.name + " not written", LogLevel::Error),
            !c.written);
    }
    // Looks at the places outside the data folder where the refused names would have landed, the
    // absolute one included, since the loop above does not cover it.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out2.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "abs.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere" / "x.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "new"));
    std::filesystem::remove_all(dir);
}

TEST_F(SceneDraw, AFailedScreenshotWriteIsAnError) {
    // A 4 by 4 picture at four bytes a pixel.
    const std::vector<uint8_t> px(4 * 4 * 4, 200);
    // Two ways to fail on Linux: /dev/full opens but refuses the data as if the disk were full,
    // and a new file cannot be created in /proc.
    for (const char* path : {"/dev/full", "/proc/nw-no-such-file.png"}) {
        SCOPED_TRACE(path);
        // Clears the log so that a message from the path before cannot satisfy or spoil the
        // checks.
        Log::clear();
        EXPECT_FALSE(writePng(path, 4, 4, px));
        EXPECT_TRUE(Log::contains(std::string("screenshot ") + path + " could not be written",
                                  LogLevel::Error));
        EXPECT_FALSE(Log::contains("screenshot written"));
    }
}

}  // namespace
}  // namespace nw::test
