// Texts and ranks come from last frame's order, then the list is re-sorted, stably, so an
// overtaking shows one frame later and cars level on score keep their order.
#include "game/racing/PositionManager.h"

#include <algorithm>
#include <cstdint>

#include "game/racing/InfoList.h"
#include "platform/render/TextMesh.h"

namespace game {

float raceProgress(int lapNo, int triggerCount, float distanceToNextTrigger) {
    auto whole = static_cast<int32_t>(lapNo * 100000 + triggerCount * 2500);
    return static_cast<float>(whole) - distanceToNextTrigger;
}

std::string ordinal(int rank, const std::array<std::string, 4>& suffixes) {
    // The table serves four cars; any further place reads as the fourth's suffix.
    size_t i = static_cast<size_t>(std::clamp(rank, 1, 4) - 1);
    return std::to_string(rank) + suffixes[i];
}

void PositionManager::start() {
    rankString = {"st", "nd", "rd", "th"};
}

void PositionManager::update() {
    for (size_t i = 0; i < listOfCars.size(); ++i) {
        CarPos& car = listOfCars[i];
        if (!car.infoList) continue;
        InfoList& info = *car.infoList;
        car.lapNo = info.lapNo;
        car.triggerCount = info.triggerCount;
        car.distanceToNextTrigger = info.distanceToNextTrigger;
        car.progress = raceProgress(car.lapNo, car.triggerCount, car.distanceToNextTrigger);
        int rank = static_cast<int>(i) + 1;
        if (info.textMesh) info.textMesh->text = ordinal(rank, rankString);
        info.rank = rank;
    }
    std::stable_sort(listOfCars.begin(), listOfCars.end(),
                     [](const CarPos& a, const CarPos& b) { return a.progress > b.progress; });
}

}  // namespace game
