// Downloads the studio's property list once and stores its popup switch and up to seven
// pairs of game and picture addresses in the saved store.
#pragma once

#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Wiring.h"
#include "platform/net/WebRequest.h"

namespace game {

class GetSplashLink final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();

    static std::string mainServerUrl;  // empty: no server, nothing is downloaded
    static std::string sameAppCheck;

    void start() override;

private:
    nw::Routine<> fetch();

    nw::WebRequest www;
    std::map<std::string, std::string> ratingDictionary;
};

}  // namespace game
