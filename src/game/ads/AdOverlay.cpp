// Mirrors the networks' ad on screen each frame.
#include "game/ads/AdOverlay.h"

#include <cmath>

#include "game/progress/SceneHelpers.h"
#include "platform/ads/AdNetworks.h"
#include "platform/services/Toast.h"

namespace game {

// Polls the networks instead of listening for events, so an ad that ends by any route hides the
// panel on the next frame. The texts and buttons are touched only while an ad shows, since ad is
// null otherwise.
void AdOverlay::update() {
    const nw::ads::ShowingAd* ad = nw::ads::networks().showing();
    setActive(panel, ad != nullptr);
    if (ad) {
        bool rewarded = ad->kind == nw::ads::AdKind::Rewarded;
        if (titleText)
            titleText->text = std::string(nw::ads::networkName(ad->network)) +
                              (rewarded ? " rewarded video" : " interstitial");
        // Rounded up and held at zero: 0.2 s left still reads 1, and an overrun never goes
        // negative.
        int left = static_cast<int>(std::ceil(std::max(0.0f, ad->length - ad->elapsed)));
        if (countText) countText->text = ad->counting() ? std::to_string(left) : "";
        // Skip and Close are opposites for a rewarded video; an interstitial gets neither.
        setActive(skipButton, rewarded && ad->counting());
        setActive(closeButton, rewarded && !ad->counting());
    }
    std::string toast = nw::currentToast();
    setActive(toastPanel, !toast.empty());
    // An empty toast only hides the panel; the old text stays until the next toast replaces it.
    if (toastText && !toast.empty()) toastText->text = toast;
}

void AdOverlay::Skip() {
    nw::ads::networks().skip();
}

void AdOverlay::Close() {
    nw::ads::networks().close();
}

const nw::WiringTable& AdOverlay::wiring() {
    static const auto w = nw::Wiring<AdOverlay>()
                              .ref(NW_NAMED(AdOverlay, panel))
                              .ref(NW_NAMED(AdOverlay, titleText))
                              .ref(NW_NAMED(AdOverlay, countText))
                              .ref(NW_NAMED(AdOverlay, skipButton))
                              .ref(NW_NAMED(AdOverlay, closeButton))
                              .ref(NW_NAMED(AdOverlay, toastPanel))
                              .ref(NW_NAMED(AdOverlay, toastText))
                              .op(NW_NAMED(AdOverlay, Skip))
                              .op(NW_NAMED(AdOverlay, Close));
    return w.table();
}

}  // namespace game
