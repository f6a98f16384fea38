// Scene 0, the splash, which moves on to the main menu; and scene 1, the main menu for
// now: a title, Play (which loads the mission behind a loading bar) and Exit.
#include "scenes/SceneBuilders.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/LoadingBar.h"
#include "scenes/SceneAudio.h"
#include "scenes/UiBuild.h"

namespace scenes {
namespace {

using nw::Color;
using nw::GameObject;
using nw::Ref;

constexpr int kMissionScene = 2;

// Loads the main menu a moment after the splash appears.
class SplashSwitch final : public nw::Behaviour {
public:
    float delay = 1.5f;
    void start() override { invoke(&SplashSwitch::next, delay); }
    void next() { nw::Engine::current().loadScene(1); }
};

// Starts the mission load once, showing the loading panel with the load's progress.
class MenuPlay final : public nw::Behaviour {
public:
    Ref<GameObject> Loading;
    Ref<nw::LoadingBar> bar;
    Ref<nw::Button> playButton;

    void Play() {
        if (playButton) playButton->interactable = false;  // a second press must not load twice
        if (Loading) Loading->setActive(true);
        auto op = nw::Engine::current().loadSceneAsync(kMissionScene);
        if (bar) bar->operation = op;
    }
    void EXIT() { nw::Engine::current().quitRequested = true; }
};

void title(nw::Scene& s, GameObject& parent, float y) {
    namespace ui = scenes::ui;
    ui::label(s, &parent, "title", {0, y, 1280, 120}, "NITROWAY", 110, Color{1, 0.82f, 0.2f, 1});
    ui::label(s, &parent, "subtitle", {0, y + 120, 1280, 50}, "driving missions", 34,
              Color{0.85f, 0.9f, 1, 1});
}

}  // namespace

void buildSplash(nw::Scene& scene) {
    namespace ui = scenes::ui;
    GameObject& canvas =
        ui::panel(scene, nullptr, "Canvas", {0, 0, 1280, 720}, Color{0.05f, 0.08f, 0.16f, 1});
    title(scene, canvas, 240);
    auto& root = scene.create("SceneSwitch");
    root.addComponent<SplashSwitch>();
}

void buildMainMenu(nw::Scene& scene) {
    namespace ui = scenes::ui;
    addSoundManager(scene);
    GameObject& canvas =
        ui::panel(scene, nullptr, "Canvas", {0, 0, 1280, 720}, Color{0.05f, 0.08f, 0.16f, 1});
    // A strip of road under the title, the game's one picture for now.
    ui::image(scene, &canvas, "road", {0, 600, 1280, 70}, Color{0.22f, 0.22f, 0.24f, 1});
    for (int i = 0; i < 8; ++i)
        ui::image(scene, &canvas, "roadLine", {40.0f + 160.0f * static_cast<float>(i), 630, 80, 10},
                  Color{0.95f, 0.95f, 0.9f, 1});
    GameObject& mainPanel = ui::panel(scene, &canvas, "mainPanel", {0, 0, 1280, 720});
    title(scene, mainPanel, 110);

    GameObject& menu = scene.create("MainMenu");
    auto& play = menu.addComponent<MenuPlay>();
    Ref<MenuPlay> menuRef = play;
    nw::Button& playButton =
        ui::button(scene, &mainPanel, "playButton", {490, 330, 300, 90}, "PLAY", [menuRef] {
            if (menuRef) menuRef->Play();
        });
    play.playButton = playButton;
    ui::button(
        scene, &mainPanel, "exitButton", {540, 450, 200, 70}, "Exit",
        [menuRef] {
            if (menuRef) menuRef->EXIT();
        },
        Color{0.45f, 0.15f, 0.15f, 0.95f});

    GameObject& loading =
        ui::panel(scene, &canvas, "Loading", {0, 0, 1280, 720}, Color{0, 0, 0, 0.7f}, false);
    play.Loading = loading;
    ui::image(scene, &loading, "loadingBack", {340, 400, 600, 30}, Color{1, 1, 1, 0.2f});
    nw::Image& fill = ui::image(scene, &loading, "loadingFill", {340, 400, 600, 30},
                                Color{1, 0.82f, 0.2f, 1}, nw::FillMethod::Horizontal);
    fill.fillAmount = 0;
    nw::Text& text =
        ui::label(scene, &loading, "loadingText", {340, 330, 600, 60}, "Loading 0%", 34);
    auto& bar = loading.addComponent<nw::LoadingBar>();
    bar.fill = fill;
    bar.label = text;
    play.bar = bar;
}

}  // namespace scenes
