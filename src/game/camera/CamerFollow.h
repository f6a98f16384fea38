// The mission camera that trails the player's vehicle: smooth follow behind and above it,
// mouse orbit around it, or fixed. C (or an on-screen button) cycles follow and orbit.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Bindings.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace game {

struct CameraSmoothFollowSettings {
    float distance = 10;
    float height = 5;
    float viewHeightRatio = 0.5f;
    float heightDamping = 2;
    float rotationDamping = 3;
    bool followVelocity = true;
    float velocityDamping = 5;
};

struct CameraOrbitSettings {
    float distance = 10;
    float horizontalSpeed = 5;
    float verticalSpeed = 2.5f;
    float distanceSpeed = 10;
    float minVerticalAngle = -20;
    float maxVerticalAngle = 80;
    float minDistance = 5;
    float maxDistance = 50;
    float orbitDamping = 4;
    float distanceDamping = 4;
};

class CamerFollow final : public nw::Behaviour {
public:
    enum class Mode : int { Fixed = 0, SmoothFollow = 1, MouseOrbit = 2 };

    Mode mode = Mode::SmoothFollow;
    nw::Ref<nw::GameObject> target;
    nw::Action changeCameraKey = nw::Action::Camera;  // C unless rebound
    CameraOrbitSettings orbitSettings;
    CameraSmoothFollowSettings smoothFollowSettings;

    void onEnable() override;
    void lateUpdate() override;

    void CameraButtonClicked();
    void ResetCamera();
    // Puts the camera behind the target now (the orbit too), for a car that was moved.
    void SnapBehind();

    float orbitX() const { return m_orbitX; }
    float orbitY() const { return m_orbitY; }
    float orbitDistance() const { return m_orbitDistance; }

private:
    void cycle();
    void smoothFollowStep(float dt);
    void orbitStep(float dt);

    nw::Ref<nw::Camera> m_camera;  // this object's, told what it watches
    Mode m_prevMode = Mode::SmoothFollow;
    nw::Vec3 m_smoothLastPos;
    nw::Vec3 m_smoothVelocity;
    float m_smoothTargetAngle = 0;
    float m_orbitX = 0;
    float m_orbitY = 0;
    float m_orbitDistance = 0;
    // Set while a wall keeps the camera nearer than its follow pose, whose height is kept.
    bool m_pulledIn = false;
    float m_freeHeight = 0;
};

}  // namespace game
