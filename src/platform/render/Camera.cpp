// Which camera draws: highest depth among enabled cameras on active objects, ties to the
// most recently enabled.
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

namespace nw {
namespace {
uint64_t gEnableCounter = 0;
}

void Camera::onEnable() {
    enabledOrder_ = ++gEnableCounter;
}

Camera* currentCamera() {
    Camera* best = nullptr;
    for (Camera* c : Engine::current().findObjectsOfType<Camera>()) {
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->enabledOrder() > best->enabledOrder()))
            best = c;
    }
    return best;
}

}  // namespace nw
