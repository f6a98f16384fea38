// The looks of dusk and night.
#include "scenes/LevelLight.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace scenes {
namespace {

struct Look {
    nw::Vec3 sunAngles;  // the sun's (or moon's) pose: pitch below the horizon, yaw
    nw::Color sun;
    float intensity;
    nw::Color ambient, skyTop, horizon;
    float fogStart;
};

// Dusk: the sun just over the hills in the west, orange, under a deep blue sky. Night: a
// pale moon high in the south, the sky nearly black, the fog closing in.
const Look kDusk{{9, 300, 0},
                 {1, 0.62f, 0.38f, 1},
                 0.75f,
                 {0.3f, 0.27f, 0.32f, 1},
                 {0.16f, 0.18f, 0.4f, 1},
                 {0.86f, 0.55f, 0.4f, 1},
                 0.3f};
const Look kNight{{38, 160, 0},
                  {0.6f, 0.68f, 0.9f, 1},
                  0.22f,
                  {0.1f, 0.11f, 0.17f, 1},
                  {0.01f, 0.02f, 0.06f, 1},
                  {0.05f, 0.07f, 0.13f, 1},
                  0.2f};

}  // namespace

void applyLevelLight(nw::Scene& s, LevelLight light) {
    if (light == LevelLight::Day) return;
    const Look& look = light == LevelLight::Dusk ? kDusk : kNight;
    nw::GameObject* world = s.findAny("world");
    nw::GameObject* sun = s.findAny("sun");
    nw::RenderSettings* settings = world ? world->getComponent<nw::RenderSettings>() : nullptr;
    nw::Light* l = sun ? sun->getComponent<nw::Light>() : nullptr;
    if (!settings || !l) {
        nw::Log::error("level light: the world has no sun or surroundings; drawn by day");
        return;
    }
    sun->transform().setRotation(nw::Quat::euler(look.sunAngles.x, look.sunAngles.y, 0));
    l->color = look.sun;
    l->intensity = look.intensity;
    settings->ambient = look.ambient;
    settings->skyTop = look.skyTop;
    settings->horizon = look.horizon;
    settings->fogStart = look.fogStart;
    settings->dark = true;
}

}  // namespace scenes
