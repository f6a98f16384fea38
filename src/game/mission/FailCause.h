// Why a mission ended through the failure panel, so the panel can say so. Free ride and
// coin hunt end there too: reaching the ride's end point, or the player ending the hunt.
// A race level ends there when another car wins the race.
#pragma once

namespace game {

enum class FailCause : int { Crash = 0, TimeOver, Blast, CrateLost, RideOver, HuntEnded, RaceLost };

}  // namespace game
