// Keeps the player's car in a mission camera's picture: when the camera is switched on it
// is placed at `offset` in the car's own frame (x right, y up, z forward) looking at it;
// afterwards it looks at the car every frame and, with `carried`, moves along with it, so
// an orbit turning the camera about the car keeps circling it as it flies. With
// `placeOnly` it only places the camera, for one that another behaviour moves.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace game {

class CarFraming final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Vec3 offset{0, 3, -8};
    float lookHeight = 0.8f;  // above the car's origin
    bool carried = false;
    bool placeOnly = false;

    void onEnable() override;
    void lateUpdate() override;

private:
    nw::Transform* car() const;
    nw::Vec3 last_;
    nw::Ref<nw::Camera> camera_;  // this object's, told what it watches
};

}  // namespace game
