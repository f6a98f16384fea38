// One car's entry in the standings: its lap counter and the score made from it.
#pragma once

#include "platform/core/Ref.h"

namespace game {

class InfoList;

struct CarPos {
    nw::Ref<InfoList> infoList;
    int lapNo = 0;
    int triggerCount = 0;
    float distanceToNextTrigger = 0;
    float progress = 0;
};

// Laps weigh 100000, checkpoints 2500, less the distance still to go to the next one.
float raceProgress(int lapNo, int triggerCount, float distanceToNextTrigger);

}  // namespace game
