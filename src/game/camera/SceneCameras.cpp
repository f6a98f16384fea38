// Chase-camera fitting, garage spin, guide arrow and turntable.
#include "game/camera/SceneCameras.h"

#include <algorithm>

#include "game/mission/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace game {

// Grows one axis-aligned world box over the meshes and returns half its longest side: a box of 2
// by 1.5 by 5 gives 2.5. Renderers without a mesh are skipped, and with none left the result is 0.
float ChaseCameraConfig::MaxBoundsExtent(nw::GameObject& root) {
    bool any = false;
    nw::Vec3 lo, hi;
    for (nw::MeshRenderer* r : root.getComponentsInChildren<nw::MeshRenderer>(true)) {
        if (!r->mesh) continue;
        const nw::Bounds& b = r->mesh->bounds;
        nw::Transform& t = r->transform();
        // World box of the mesh's local box: all eight corners.
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose min or max per axis: i = 5 takes max x, min y and max z.
            nw::Vec3 c{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                       i & 4 ? b.max().z : b.min().z};
            nw::Vec3 w = t.transformPoint(c);
            // The first corner seeds both ends; starting from a fixed point would stretch the box
            // to include it.
            if (!any) {
                lo = hi = w;
                any = true;
            }
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    }
    if (!any) return 0;
    nw::Vec3 half = (hi - lo) * 0.5f;
    return std::max({half.x, half.y, half.z});
}

void ChaseCameraConfig::awake() {
    if (!automatic) return;
    nw::Transform& t = transform();
    nw::Quat kept = t.rotation();
    // The world box changes with the object's heading, so it is measured unrotated and the
    // rotation is put back afterwards. An extent of 2.5 gives a distance of 6.25 and a height of
    // 1.25.
    t.setRotation(nw::Quat::identity());
    float extent = MaxBoundsExtent(gameObject());
    distance = extent * 2.5f;
    height = extent * 0.5f;
    t.setRotation(kept);
}

void ChaseCameraConfig::SetCameraSettings() {
    if (auto* chase = nw::findObjectOfType<nw::ChaseCamera>()) {
        chase->distance = distance;
        chase->height = height;
    }
}

void SelectionCamMovemoment::update() {
    float dt = nw::Time::deltaTime();
    if (!nw::Input::isPointerOverUI()) {
        nw::Camera* cam = nw::currentCamera();
        if (nw::Input::touchCount() == 1) {
            const nw::Touch& touch = nw::Input::getTouch(0);
            if (touch.phase == nw::TouchPhase::Moved) {
                float drag = std::clamp(touch.deltaPosition.x, -2.0f, 2.0f);
                // x is the turn in degrees per frame. A drag clamped to 2 at speed 5 aims for 10,
                // and a 0.02 s frame closes 6% of the gap; the cap at 1 stops a long frame
                // overshooting.
                x += (drag * cameraRotateSpeed - x) * std::min(1.0f, dt * 3);
                if (cam) {
                    float fov = std::clamp(cam->fieldOfView, 50.0f, 60.0f);
                    cam->fieldOfView = fov + (50 - fov) * std::min(1.0f, dt);
                }
            }
        } else {
            // Without exactly one touch, the spin eases to a slow idle turn, 0.1 degrees per frame
            // at speed 5, and the view widens back towards 60. A single finger held still changes
            // neither.
            x += (cameraRotateSpeed * 0.02f - x) * std::min(1.0f, dt * 3);
            if (cam) cam->fieldOfView += (60 - cam->fieldOfView) * std::min(1.0f, dt);
        }
    }
    // Outside the UI test, so the last spin carries on while the pointer is over the UI.
    if (vehicleRoot)
        transform().rotateAround(vehicleRoot->transform().position(), nw::Vec3::up(), x);
}

void follow::update() {
    if (!GameManager::instance || !GameManager::instance->followcheckpoint) return;
    nw::Vec3 to = GameManager::instance->followcheckpoint->transform().position();
    // At the same point there is no direction to look in, so the arrow keeps its rotation.
    if ((to - transform().position()).sqrMagnitude() > 1e-8f) transform().lookAt(to);
}

void carrotate::update() {
    // A full turn takes 180 frames, whatever their length.
    transform().rotate({0, 2, 0});
}

const nw::WiringTable& SelectionCamMovemoment::wiring() {
    static const auto w = nw::Wiring<SelectionCamMovemoment>()
                              .ref(NW_NAMED(SelectionCamMovemoment, vehicleRoot))
                              .value(NW_NAMED(SelectionCamMovemoment, cameraRotateSpeed));
    return w.table();
}

}  // namespace game
