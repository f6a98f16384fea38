// The catalogue of behaviour kinds for screen files. Engine-layer components that data
// wires get their tables here; game behaviours declare theirs next to themselves.
#include "scenes/BehaviourCatalog.h"

#include "game/ads/AdMob_Quellix.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdTestPanels.h"
#include "game/ads/AdsCallerQuellix.h"
#include "game/ads/AdsIds_Quellix.h"
#include "game/ads/CheckInternetConnectivity_Quellix.h"
#include "game/ads/CoinStorePanel.h"
#include "game/ads/Data_Quellix.h"
#include "game/ads/DestroyAdsLoadPannel.h"
#include "game/ads/Lovin_Quellix.h"
#include "game/ads/SceneSwitch_Quellix.h"
#include "game/ads/ShowAds_Quellix.h"
#include "game/camera/SceneCameras.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/PanelSwitch.h"
#include "game/mission/GameManager.h"
#include "game/mission/TimerCountDown.h"
#include "game/mission/objective.h"
#include "game/mission/watchadtocontiou.h"
#include "game/objects/objdisable.h"
#include "game/objects/timeovertex.h"
#include "platform/packages/PedalButton.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/TextAnimation.h"

namespace scenes {
namespace {

const nw::WiringTable& loadingBarTable() {
    static const auto w = nw::Wiring<nw::LoadingBar>()
                              .ref("fill", &nw::LoadingBar::fill)
                              .ref("label", &nw::LoadingBar::label);
    return w.table();
}

const nw::WiringTable& textAnimationTable() {
    static const auto w = nw::Wiring<nw::TextAnimation>()
                              .value("duration", &nw::TextAnimation::duration)
                              .value("peakScale", &nw::TextAnimation::peakScale);
    return w.table();
}

const nw::WiringTable& cameraTable() {
    static const auto w = nw::Wiring<nw::Camera>()
                              .value("depth", &nw::Camera::depth)
                              .value("fieldOfView", &nw::Camera::fieldOfView)
                              .value("farClipPlane", &nw::Camera::farClipPlane);
    return w.table();
}

nw::BehaviourTypes makeCatalog() {
    nw::BehaviourTypes t;
    t.add<nw::LoadingBar>("LoadingBar", loadingBarTable());
    t.add<nw::TextAnimation>("TextAnimation", textAnimationTable());
    t.add<nw::PedalButton>("PedalButton");
    t.add<nw::Camera>("Camera", cameraTable());
    t.add<nw::Animator>("Animator");
    t.add<game::SelectionCamMovemoment>("SelectionCamMovemoment");
    t.add<game::SceneSwitch_Quellix>("SceneSwitch_Quellix");
    t.add<game::AdsIds_Quellix>("AdsIds_Quellix");
    t.add<game::AdMob_Quellix>("AdMob_Quellix");
    t.add<game::Lovin_Quellix>("Lovin_Quellix");
    t.add<game::Data_Quellix>("Data_Quellix");
    t.add<game::ShowAds_Quellix>("ShowAds_Quellix");
    t.add<game::DestroyAdsLoadPannel>("DestroyAdsLoadPannel");
    t.add<game::CheckInternetConnectivity_Quellix>("CheckInternetConnectivity_Quellix");
    t.add<game::AdsCallerQuellix>("AdsCallerQuellix");
    t.add<game::CoinStorePanel>("CoinStorePanel");
    t.add<game::AdOverlay>("AdOverlay");
    t.add<game::AdsTest_Quellix>("AdsTest_Quellix");
    t.add<game::GamePlayTest_Quellix>("GamePlayTest_Quellix");
    t.add<game::UIController>("UIController");
    t.add<game::MenuPlay>("MenuPlay");
    t.add<game::PanelSwitch>("PanelSwitch");
    t.add<game::GameManager>("GameManager");
    t.add<game::TimerCountDown>("TimerCountDown");
    t.add<game::objective>("objective");
    t.add<game::watchadtocontiou>("watchadtocontiou");
    t.add<game::objdisable>("objdisable");
    t.add<game::timeovertex>("timeovertex");
    return t;
}

}  // namespace

const nw::BehaviourTypes& behaviourCatalog() {
    static const nw::BehaviourTypes catalog = makeCatalog();
    return catalog;
}

}  // namespace scenes
