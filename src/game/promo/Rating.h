// Downloads a property list from a scene-set address once and stores its rating switch.
#pragma once

#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Wiring.h"
#include "platform/net/WebRequest.h"

namespace game {

class Rating final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();

    std::string serverUrl;  // empty: no server, nothing is downloaded

    void start() override;

private:
    nw::Routine<> fetch();

    nw::WebRequest www;
    std::map<std::string, std::string> ratingDictionary;
};

}  // namespace game
