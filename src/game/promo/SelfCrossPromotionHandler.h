// The promotion window: one of the studio's other apps, picked at random from a versioned
// JSON descriptor that is downloaded, cached in the data folder with one picture per app,
// and checked for a newer version at most once per process. Works from the cache offline.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/promo/CrossPromoDescriptor.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace nw {
class JsonValue;
}

namespace game {

class SelfCrossPromotionHandler final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();

    bool logOn = false;
    std::string configFileUrl;  // empty: no server, the cache only
    nw::Ref<nw::Image> PromoImage;
    nw::Ref<nw::Button> PlayBtn;
    nw::Ref<nw::Button> OkBtn;
    // The menu's way into the window: shown only once there is another app to show.
    nw::Ref<nw::GameObject> entry;
    std::optional<CrossPromoDescriptor> _currentDesc;
    static bool _updatesChecked;
    int randomNumberofApps = 0;
    std::string id;

    // Outside input is bounded: a longer descriptor or picture fails its download.
    static constexpr size_t kMaxDescriptorBytes = 256 * 1024;
    static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 2048;
    static constexpr int kMaxApps = 64;

    void start() override;

    void loadConfig();
    void checkForUpdates();
    nw::Routine<> DownloadJsonDescriptor();
    static std::optional<CrossPromoDescriptor> parseResponse(const std::string& text);
    static AppItem parseItem(const nw::JsonValue& node);
    nw::Routine<> updateMoreAppsPage(std::string text);
    nw::Routine<> updateUI(bool forceReplace);
    nw::Routine<bool> downloadImage(int index);
    std::function<void()> getBtnAction(const std::string& appId);

    static std::string settingsFilePath();
    static std::string pictureFilePath(int index);

private:
    void showChosenApp();
    nw::Routine<> showChosenPicture();
    void bindButtons(std::function<void()> action);

    // The buttons call whatever this holds, so each keeps one store action however often
    // the window is filled again.
    std::shared_ptr<std::function<void()>> storeAction_;
    std::string spriteName_;
};

}  // namespace game
