// Curve-driven yaw.
#include "game/camera/Rotator.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void Rotator::update() {
    time += nw::Time::deltaTime();
    // The yaw is read back and added to, so the curve sets a turn per frame and not an angle: a
    // curve value of 0.5 with a speed of 4 adds 2 degrees, however long the frame was.
    float yaw = transform().eulerAngles().y + curve.evaluate(time) * speed;
    transform().setRotation(nw::Quat::euler(0, yaw, 0));
}

// "curve": [t0, v0, t1, v1], an ease in and out between the two keys.
const nw::WiringTable& Rotator::wiring() {
    static const auto w =
        nw::Wiring<Rotator>()
            .valueWith("curve",
                       [](Rotator& r, const nw::WireValue& v, std::string& why) {
                           std::vector<float> k;
                           if (!nw::wireConvert(v, k, why)) return false;
                           // The size is tested first, so the indexing is valid. The negated
                           // comparison refuses equal times and also a NaN time.
                           if (k.size() != 4 || !(k[2] > k[0])) {
                               why = "is not [t0, v0, t1, v1] with t1 after t0";
                               return false;
                           }
                           r.curve = nw::AnimationCurve::easeInOut(k[0], k[1], k[2], k[3]);
                           return true;
                       })
            .value(NW_NAMED(Rotator, speed));
    return w.table();
}

}  // namespace game
