// The lap shown is the one being driven, held at the last once the race is run.
#include "game/racing/RaceHud.h"

#include <algorithm>
#include <string>

#include "game/racing/PositionManager.h"

namespace game {

void RaceHud::show(int lapsDone, int totalLaps, int rank, int cars) {
    if (lapText) {
        int lap = std::clamp(lapsDone + 1, 1, std::max(totalLaps, 1));
        lapText->text = "LAP " + std::to_string(lap) + "/" + std::to_string(totalLaps);
    }
    if (positionText && rank > 0)
        positionText->text = ordinal(rank, {"st", "nd", "rd", "th"}) + "/" + std::to_string(cars);
}

const nw::WiringTable& RaceHud::wiring() {
    static const auto w = nw::Wiring<RaceHud>()
                              .ref(NW_NAMED(RaceHud, panel))
                              .ref(NW_NAMED(RaceHud, lapText))
                              .ref(NW_NAMED(RaceHud, positionText))
                              .ref(NW_NAMED(RaceHud, raceCam));
    return w.table();
}

}  // namespace game
