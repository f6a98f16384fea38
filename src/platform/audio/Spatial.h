// Where a sound is heard: its gain in each ear from where it is against the listener.
// Panning is equal-power from the side the sound is on (raised so that straight ahead is
// full volume in both ears, as a flat sound is); distance attenuates as 1/d past
// `minDistance` (the way a point source falls off) and fades to nothing over the last
// fifth before `maxDistance`. A blend of 0 is heard as is, in both ears (the interface,
// the music); 1 fully placed; between, a mix of the two.
#pragma once

#include "platform/math/Math.h"

namespace nw {

struct EarGains {
    float left = 1, right = 1;
};

struct ListenerPose {
    Vec3 position;
    Vec3 right{1, 0, 0};  // unit
};

struct SpatialSettings {
    float blend = 0;  // 0 to 1
    float minDistance = 1;
    float maxDistance = 500;
};

EarGains spatialGains(const ListenerPose& listener, const Vec3& at, const SpatialSettings& s);

}  // namespace nw
