// Small camera and display behaviours: chase-camera fitting to a vehicle's size, the
// garage camera spun by a finger, the guide arrow, and the turntable.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class ChaseCameraConfig final : public nw::Behaviour {
public:
    bool automatic = true;
    float distance = 10;
    float height = 5;

    void awake() override;
    void SetCameraSettings();
    // The largest half-extent of the combined world bounds of root's mesh renderers.
    static float MaxBoundsExtent(nw::GameObject& root);
};

class SelectionCamMovemoment final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> vehicleRoot;
    float cameraRotateSpeed = 5;
    void update() override;
    float spin() const { return x; }

private:
    float x = 0;
};

class follow final : public nw::Behaviour {
public:
    void update() override;
};

class carrotate final : public nw::Behaviour {
public:
    void update() override;
};

}  // namespace game
