// The failure panel's words: its title and a line saying why the mission ended (the clock,
// a crash, a blast, a lost load, a lost race; in free ride the ride's end point, in coin
// hunt the end of the hunt), and in coin hunt the best haul of rings, kept under its own
// saved key.
#pragma once

#include <string>

#include "game/mission/FailCause.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Text.h"

namespace game {

enum class MissionKind : int { Career = 0, FreeRide, CoinHunt };

class MissionEndText final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    static constexpr const char* kBestRingsKey = "CoinHuntBestRings";
    nw::Ref<nw::Text> title;
    nw::Ref<nw::Text> reason;
    nw::Ref<nw::Text> best;  // coin hunt only

    void onEnable() override;

    struct Words {
        std::string title, reason;
    };
    static Words words(MissionKind kind, FailCause cause);
    // Saves the haul when it beats the best and says how it compares.
    static std::string recordBest(int rings);
};

}  // namespace game
