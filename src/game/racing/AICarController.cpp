// The bounce: up three steps, down six, up three, one wait after each step; the scale is
// read afresh at the start of every round.
#include "game/racing/AICarController.h"

#include "platform/core/GameObject.h"

namespace game {

void AICarController::start() {
    if (transform().childCount() == 0) return;
    body = &transform().child(0);
    startRoutine(BodyBounce());
}

nw::Routine<> AICarController::BodyBounce() {
    for (;;) {
        if (!body) co_return;
        nw::Vec3 s = body->localScale();
        for (float step : {0.005f, -0.005f, 0.005f}) {
            int steps = step < 0 ? 6 : 3;
            for (int i = 0; i < steps; ++i) {
                if (!body) co_return;
                s.y += step;
                body->setLocalScale(s);
                co_await wait;
            }
        }
    }
}

}  // namespace game
