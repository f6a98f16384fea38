// Follow camera steps; every damping fraction is clamped to 1 so long frames snap.
#include "game/camera/CamerFollow.h"

#include <cmath>

#include "game/mission/GameManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace game {
namespace {
float fraction(float rate, float dt) {
    return std::min(1.0f, rate * dt);
}

// Radius of the sphere swept from the car to the camera: a near plane's worth and a margin.
constexpr float kClearance = 0.35f;
// Where the orbit's cast starts, above the followed object's origin.
constexpr float kEyeHeight = 1.5f;

// Where the camera may stand on the line from `eye` (a point on the car) to `wanted`
// without being inside a wall: the sphere's stop, or `wanted` when nothing is in the way.
nw::Vec3 clearOfWalls(nw::GameObject& target, nw::Vec3 eye, nw::Vec3 wanted, bool& pulled) {
    nw::Vec3 d = wanted - eye;
    float len = d.magnitude();
    nw::RaycastHit hit;
    pulled = len > 1e-3f && nw::Physics::sphereCast(eye, kClearance, d, len, hit,
                                                    target.getComponentInParent<nw::Rigidbody>());
    return pulled ? eye + d * (hit.distance / len) : wanted;
}
}  // namespace

void CamerFollow::onEnable() {
    m_camera = getComponent<nw::Camera>();
    m_orbitDistance = orbitSettings.distance;
    nw::Vec3 e = transform().eulerAngles();
    m_orbitX = e.y;
    m_orbitY = e.x;
    ResetCamera();
}

void CamerFollow::ResetCamera() {
    if (!target) return;
    nw::Transform& t = target->transform();
    m_smoothLastPos = t.position();
    m_smoothVelocity = t.forward() * 2;
    m_smoothTargetAngle = t.eulerAngles().y;
}

void CamerFollow::SnapBehind() {
    if (!target) return;
    ResetCamera();
    if (mode == Mode::Fixed) return;
    nw::Transform& t = target->transform();
    nw::Vec3 f = t.forward();
    float yaw = f.x * f.x + f.z * f.z > 1e-6f ? std::atan2(f.x, f.z) * nw::kRad2Deg : 0.0f;
    m_smoothTargetAngle = yaw;
    m_orbitX = yaw;
    m_pulledIn = false;
    const CameraSmoothFollowSettings& s = smoothFollowSettings;
    nw::Vec3 pos = t.position();
    nw::Transform& cam = transform();
    if (mode == Mode::MouseOrbit) {
        nw::Quat rot = nw::Quat::euler(m_orbitY, m_orbitX, 0);
        cam.setRotation(rot);
        cam.setPosition(pos + rot * nw::Vec3{0, 0, -m_orbitDistance});
        return;
    }
    nw::Vec3 p = pos - nw::Quat::euler(0, yaw, 0) * nw::Vec3::forward() * s.distance;
    p.y = pos.y + s.height;
    m_freeHeight = p.y;
    cam.setPosition(p);
    cam.lookAt(pos + nw::Vec3{0, s.height * s.viewHeightRatio, 0});
}

void CamerFollow::cycle() {
    mode = mode == Mode::MouseOrbit ? Mode::SmoothFollow
                                    : static_cast<Mode>(static_cast<int>(mode) + 1);
}

void CamerFollow::CameraButtonClicked() {
    cycle();
}

void CamerFollow::lateUpdate() {
    if (m_camera)  // scenery in the way of the car fades
        m_camera->subject = target ? &target->transform() : nullptr;
    if (nw::Input::getActionDown(changeCameraKey)) cycle();
    if (mode != m_prevMode) {
        ResetCamera();
        m_prevMode = mode;
    }
    float dt = nw::Time::deltaTime();
    if (mode == Mode::MouseOrbit)
        orbitStep(dt);
    else if (mode == Mode::SmoothFollow)
        smoothFollowStep(dt);
}

void CamerFollow::smoothFollowStep(float dt) {
    if (!target) return;
    nw::Transform& t = target->transform();
    const CameraSmoothFollowSettings& s = smoothFollowSettings;
    nw::Vec3 pos = t.position();
    // A frozen frame measures no travel rather than dividing by zero.
    nw::Vec3 v = dt > 0 ? (pos - m_smoothLastPos) / dt : nw::Vec3{};
    m_smoothLastPos = pos;
    v.y = 0;
    if (v.magnitude() > 1.0f) {
        m_smoothVelocity += (v - m_smoothVelocity) * fraction(s.velocityDamping, dt);
        m_smoothTargetAngle = std::atan2(m_smoothVelocity.x, m_smoothVelocity.z) * 57.29578f;
    }
    if (!GameManager::instance || !GameManager::instance->Follow)
        m_smoothTargetAngle = t.eulerAngles().y;

    nw::Transform& cam = transform();
    float yaw = nw::Mathf::lerpAngle(cam.eulerAngles().y, m_smoothTargetAngle,
                                     fraction(s.rotationDamping, dt));
    // A camera pulled in front of a wall damps from where it would have stood, so it
    // springs back out once the wall is passed rather than creeping up from low down.
    float present = m_pulledIn ? m_freeHeight : cam.position().y;
    float height = present + ((pos.y + s.height) - present) * fraction(s.heightDamping, dt);
    nw::Vec3 back = nw::Quat::euler(0, yaw, 0) * nw::Vec3::forward() * s.distance;
    nw::Vec3 p = pos - back;
    p.y = height;
    m_freeHeight = height;
    nw::Vec3 look = pos + nw::Vec3{0, s.height * s.viewHeightRatio, 0};
    cam.setPosition(clearOfWalls(*target, look, p, m_pulledIn));
    cam.lookAt(look);
}

void CamerFollow::orbitStep(float dt) {
    if (!target) return;
    CameraOrbitSettings& s = orbitSettings;
    m_orbitX += nw::Input::getAxis("Mouse X") * s.horizontalSpeed;
    m_orbitY -= nw::Input::getAxis("Mouse Y") * s.verticalSpeed;
    s.distance -= nw::Input::getAxis("Mouse ScrollWheel") * s.distanceSpeed;
    m_orbitY = std::clamp(m_orbitY, s.minVerticalAngle, s.maxVerticalAngle);
    s.distance = std::clamp(s.distance, s.minDistance, s.maxDistance);
    m_orbitDistance += (s.distance - m_orbitDistance) * fraction(s.distanceDamping, dt);
    nw::Transform& cam = transform();
    nw::Quat rot = nw::slerp(cam.rotation(), nw::Quat::euler(m_orbitY, m_orbitX, 0),
                             fraction(s.orbitDamping, dt));
    cam.setRotation(rot);
    nw::Vec3 centre = target->transform().position();
    bool pulled = false;
    // Cast from above the car's origin (which rests on the road), not along the ground.
    cam.setPosition(clearOfWalls(*target, centre + nw::Vec3{0, kEyeHeight, 0},
                                 centre + rot * nw::Vec3{0, 0, -m_orbitDistance}, pulled));
}

}  // namespace game
