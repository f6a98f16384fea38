// The catalogue of behaviour kinds for screen and prefab files. Engine-layer components that data
// wires get their tables here; game behaviours declare theirs next to themselves.
#include "scenes/BehaviourCatalog.h"

#include "game/ads/AdMob_Quellix.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdTestGate.h"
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
#include "game/camera/CamerFollow.h"
#include "game/camera/CarFraming.h"
#include "game/camera/CoinsRotator.h"
#include "game/camera/ConstantHighlighting.h"
#include "game/camera/PEDestoryTimed.h"
#include "game/camera/ParticleRotator.h"
#include "game/camera/PoliceLights1.h"
#include "game/camera/Projectile.h"
#include "game/camera/RotationController.h"
#include "game/camera/Rotator.h"
#include "game/camera/SceneCameras.h"
#include "game/camera/WaterMove.h"
#include "game/camera/camerroate.h"
#include "game/camera/screenshot.h"
#include "game/menus/AchievementsManager.h"
#include "game/menus/ControlsPanel.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PanelSwitch.h"
#include "game/menus/SettingSwitch.h"
#include "game/menus/Settings.h"
#include "game/menus/VehicleSelection.h"
#include "game/mission/CoinHuntEnd.h"
#include "game/mission/GameManager.h"
#include "game/mission/HudReadout.h"
#include "game/mission/MissionEndText.h"
#include "game/mission/TimerCountDown.h"
#include "game/mission/objective.h"
#include "game/mission/watchadtocontiou.h"
#include "game/objects/ACTIVE.h"
#include "game/objects/CargoHitch.h"
#include "game/objects/DetachableObject.h"
#include "game/objects/PaidPopup.h"
#include "game/objects/RouteReset.h"
#include "game/objects/careffect.h"
#include "game/objects/checkpoint.h"
#include "game/objects/destroyAfter.h"
#include "game/objects/newpath.h"
#include "game/objects/objdisable.h"
#include "game/objects/particlesactive.h"
#include "game/objects/smootheffect.h"
#include "game/objects/timeovertex.h"
#include "game/objects/wall.h"
#include "game/progress/MusicCue.h"
#include "game/promo/CheckRating.h"
#include "game/promo/GetSplashLink.h"
#include "game/promo/IncentiveRate.h"
#include "game/promo/Rating.h"
#include "game/promo/SelfCrossPromotionHandler.h"
#include "game/racing/EnemyRam.h"
#include "game/racing/RaceHud.h"
#include "game/racing/enemyhealth.h"
#include "game/racing/targetplayer.h"
#include "game/replay/GhostRun.h"
#include "game/replay/ReplayRun.h"
#include "game/traffic/TrafficCar.h"
#include "game/vehicle/Biker.h"
#include "game/vehicle/CarMovement.h"
#include "game/vehicle/KeyPrompt.h"
#include "game/vehicle/M_VehicleController.h"
#include "game/vehicle/M_VehicleControllerSplash.h"
#include "game/vehicle/Nos.h"
#include "game/vehicle/Padel.h"
#include "game/vehicle/TouchLayout.h"
#include "game/vehicle/TouchLayoutEditor.h"
#include "game/vehicle/VehicleCamera.h"
#include "game/vehicle/VehicleNitro1.h"
#include "game/vehicle/controlswitch.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/packages/BikeControl.h"
#include "platform/packages/CarPhysicsAI.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/packages/PedalButton.h"
#include "platform/packages/SteeringWheel.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/TextAnimation.h"
#include "platform/ui/UiNavigator.h"

namespace scenes {
namespace {

// The builder is a static local because the function hands out a reference to its table, which has
// to outlive the call. It is filled on the first call and reused after that; the other table
// functions here follow the same pattern.
const nw::WiringTable& loadingBarTable() {
    static const auto w = nw::Wiring<nw::LoadingBar>()
                              .ref(NW_NAMED(nw::LoadingBar, fill))
                              .ref(NW_NAMED(nw::LoadingBar, label));
    return w.table();
}

// Both entries are plain values, so a file can tune the animation without naming another object.
const nw::WiringTable& textAnimationTable() {
    static const auto w = nw::Wiring<nw::TextAnimation>()
                              .value(NW_NAMED(nw::TextAnimation, duration))
                              .value(NW_NAMED(nw::TextAnimation, peakScale));
    return w.table();
}

// Only the members listed here can be wired through this table. To open another Camera setting to
// the data files, add a value entry for it; the registration in makeCatalog stays as it is.
const nw::WiringTable& cameraTable() {
    static const auto w = nw::Wiring<nw::Camera>()
                              .value(NW_NAMED(nw::Camera, depth))
                              .value(NW_NAMED(nw::Camera, fieldOfView))
                              .value(NW_NAMED(nw::Camera, farClipPlane));
    return w.table();
}

// With a single entry, every other ChaseCamera setting is out of reach of this table and has to
// come from the class or from code.
const nw::WiringTable& chaseCameraTable() {
    static const auto w =
        nw::Wiring<nw::ChaseCamera>().value(NW_NAMED(nw::ChaseCamera, heightOffset));
    return w.table();
}

// The three values are independent entries, each matched by its own name, so their order in this
// chain carries no meaning for the files.
const nw::WiringTable& steeringWheelTable() {
    static const auto w = nw::Wiring<nw::SteeringWheel>()
                              .value(NW_NAMED(nw::SteeringWheel, maxAngle))
                              .value(NW_NAMED(nw::SteeringWheel, degreesPerPixel))
                              .value(NW_NAMED(nw::SteeringWheel, returnSpeed));
    return w.table();
}

// Speed is the one agent setting opened to data; a destination is not among the entries, so it
// can't be given through this table.
const nw::WiringTable& navMeshAgentTable() {
    static const auto w = nw::Wiring<nw::NavMeshAgent>().value(NW_NAMED(nw::NavMeshAgent, speed));
    return w.table();
}

// These are the driving limits a prefab can vary from car to car. No ref entry is present, so this
// table can't tie the driver to another object, such as one to chase.
const nw::WiringTable& arcadeCarAITable() {
    static const auto w = nw::Wiring<nw::ArcadeCarAI>()
                              .value(NW_NAMED(nw::ArcadeCarAI, topSpeed))
                              .value(NW_NAMED(nw::ArcadeCarAI, brakeSpeed))
                              .value(NW_NAMED(nw::ArcadeCarAI, cornerGrip))
                              .value(NW_NAMED(nw::ArcadeCarAI, lookAhead));
    return w.table();
}

// The one table here that mixes both sorts of entry: five refs to the bike's parts and one plain
// value. A wheel and its model are wired separately, so setting frontWheel leaves frontWheelModel
// untouched, and a prefab has to name both.
const nw::WiringTable& bikeControlTable() {
    static const auto w = nw::Wiring<nw::BikeControl>()
                              .ref(NW_NAMED(nw::BikeControl, frontWheel))
                              .ref(NW_NAMED(nw::BikeControl, rearWheel))
                              .ref(NW_NAMED(nw::BikeControl, frontWheelModel))
                              .ref(NW_NAMED(nw::BikeControl, rearWheelModel))
                              .ref(NW_NAMED(nw::BikeControl, handlebar))
                              .value(NW_NAMED(nw::BikeControl, topSpeed));
    return w.table();
}

// The suspension's figures are wired wheel by wheel, so the front and rear of one vehicle can
// differ. This kind is registered in makeCatalog beside BikeControl, which lets prefab files
// create wheels as well as the bike that uses them.
const nw::WiringTable& wheelColliderTable() {
    static const auto w = nw::Wiring<nw::WheelCollider>()
                              .value(NW_NAMED(nw::WheelCollider, radius))
                              .value(NW_NAMED(nw::WheelCollider, mass))
                              .value(NW_NAMED(nw::WheelCollider, suspensionDistance))
                              .value(NW_NAMED(nw::WheelCollider, spring))
                              .value(NW_NAMED(nw::WheelCollider, damper));
    return w.table();
}

// An animator that carries limb objects to its inverse-kinematics goals. A kind of its own,
// so that a plain "Animator" (in the screens) has no limb fields to wire.
const nw::WiringTable& ikAnimatorTable() {
    using G = nw::AvatarIKGoal;
    // Makes the wiring function for one limb. The goal is captured by value because the inner
    // function is kept in the table and runs long after this call has returned; a reference to the
    // parameter would dangle by then.
    auto limb = [](G goal) {
        return [goal](nw::Animator& a, const std::string& name, const nw::WireContext& ctx) {
            // The text in the file is an object's name, looked up through the context of the file
            // being wired. For example, "leftHand" given as "Grip" arrives here with name "Grip"
            // and the goal LeftHand.
            nw::GameObject* o = ctx.find(name);
            if (!o) {
                // A name that finds nothing is reported with the name in quotes, and false tells
                // the caller that the field was not wired. The animator's limbs are left as they
                // were.
                ctx.error("no object named \"" + name + "\"");
                return false;
            }
            // Assigned under the goal, so each goal holds one limb: wiring the same goal again
            // replaces the earlier one, and a goal that no file names gets no entry from here.
            a.ikLimbs[goal] = o->transform();
            return true;
        };
    };
    using Fn = std::function<bool(nw::Animator&, const std::string&, const nw::WireContext&)>;
    // Custom entries, since the target is a slot in ikLimbs and not a member that NW_NAMED could
    // name. The keys are therefore spelled out by hand, and each must stay paired with its own
    // goal: a swapped pair would still compile and would send a hand to the wrong place.
    static const auto w = nw::Wiring<nw::Animator>()
                              .custom("leftHand", Fn(limb(G::LeftHand)))
                              .custom("rightHand", Fn(limb(G::RightHand)))
                              .custom("leftFoot", Fn(limb(G::LeftFoot)))
                              .custom("rightFoot", Fn(limb(G::RightFoot)));
    return w.table();
}

// Ties each kind's name in the data files to the C++ type that is created for it. A new behaviour
// needs its header included above and one line here. An engine type that data wires also needs its
// table passed as the second argument.
nw::BehaviourTypes makeCatalog() {
    nw::BehaviourTypes t;
    // The string, not the class name, is what files are matched against. The class can be renamed
    // freely, but changing the string cuts off the files that still use the old one.
    t.add<nw::LoadingBar>("LoadingBar", loadingBarTable());
    t.add<nw::TextAnimation>("TextAnimation", textAnimationTable());
    // An engine type added by name alone has no table in this file, so a file can ask for the
    // component but gets no fields to wire from here.
    t.add<nw::PedalButton>("PedalButton");
    t.add<nw::Camera>("Camera", cameraTable());
    t.add<nw::ChaseCamera>("ChaseCamera", chaseCameraTable());
    // The plain animator, without a table. The same class is added again further down as
    // "IKAnimator", with the limb fields.
    t.add<nw::Animator>("Animator");
    t.add<nw::UiNavigator>("UiNavigator");
    // The spelling is part of the data format, odd as it looks: the string has to match the files
    // letter for letter. The same goes for the other unusual names in this list.
    t.add<game::SelectionCamMovemoment>("SelectionCamMovemoment");
    t.add<nw::SteeringWheel>("SteeringWheel", steeringWheelTable());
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
    // This class and the two after it have no include of their own name; their declarations come
    // in through one of the headers listed above. Look there before adding an include for them.
    t.add<game::AdsTest_Quellix>("AdsTest_Quellix");
    t.add<game::GamePlayTest_Quellix>("GamePlayTest_Quellix");
    t.add<game::UIController>("UIController");
    t.add<game::AdTestGate>("AdTestGate");
    t.add<nw::DailyRewardCalendar>("DailyRewardCalendar");
    // Game behaviours are added without a table argument even when files wire their fields,
    // because their wiring is declared with the class. To open a field of one of these to data,
    // change the class, not this line.
    t.add<game::MainMenu>("MainMenu");
    t.add<game::VehicleSelection>("VehicleSelection");
    t.add<game::LevelSelection>("LevelSelection");
    t.add<game::Settings>("Settings");
    t.add<game::ControlsPanel>("ControlsPanel");
    t.add<game::KeyPrompt>("KeyPrompt");
    t.add<game::TouchLayout>("TouchLayout");
    t.add<game::TouchLayoutEditor>("TouchLayoutEditor");
    t.add<game::AchievementsManager>("AchievementsManager");
    t.add<game::PanelSwitch>("PanelSwitch");
    t.add<game::MusicCue>("MusicCue");
    t.add<game::GameManager>("GameManager");
    t.add<game::TimerCountDown>("TimerCountDown");
    // Lower-case kinds are deliberate entries in their own right: the string repeats the class
    // name exactly, capitals included.
    t.add<game::objective>("objective");
    t.add<game::watchadtocontiou>("watchadtocontiou");
    t.add<game::objdisable>("objdisable");
    t.add<game::timeovertex>("timeovertex");
    t.add<game::HudReadout>("HudReadout");
    t.add<game::GhostRun>("GhostRun");
    t.add<game::SettingSwitch>("SettingSwitch");
    t.add<game::ReplayRun>("ReplayRun");
    t.add<game::MissionEndText>("MissionEndText");
    t.add<game::CoinHuntEnd>("CoinHuntEnd");
    t.add<game::PaidPopup>("PaidPopup");
    t.add<game::RouteReset>("RouteReset");
    t.add<game::SelfCrossPromotionHandler>("SelfCrossPromotionHandler");
    t.add<game::GetSplashLink>("GetSplashLink");
    t.add<game::Rating>("Rating");
    t.add<game::CheckRating>("CheckRating");
    t.add<game::IncentiveRate>("IncentiveRate");
    t.add<game::Biker>("Biker");
    t.add<game::CarMovement>("CarMovement");
    t.add<game::M_VehicleController>("M_VehicleController");
    // A separate kind from "M_VehicleController", though one name begins with the other; a file
    // has to give the full name to get this one.
    t.add<game::M_VehicleControllerSplash>("M_VehicleControllerSplash");
    t.add<game::Nos>("Nos");
    t.add<game::Padel>("Padel");
    t.add<game::VehicleCamera>("VehicleCamera");
    t.add<game::VehicleNitro1>("VehicleNitro1");
    t.add<game::controlswitch>("controlswitch");
    t.add<game::RaceHud>("RaceHud");
    // The prefab files' behaviours.
    t.add<nw::NavMeshAgent>("NavMeshAgent", navMeshAgentTable());
    t.add<game::wall>("wall");
    t.add<game::checkpoint>("checkpoint");
    t.add<game::newpath>("newpath");
    t.add<game::smootheffect>("smootheffect");
    // Another class without an include of its own name; it is declared in one of the headers
    // above.
    t.add<game::ExplosionForce>("ExplosionForce");
    t.add<game::PEDestoryTimed>("PEDestoryTimed");
    t.add<game::destroyAfter>("destroyAfter");
    t.add<game::Projectile>("Projectile");
    t.add<game::careffect>("careffect");
    t.add<game::targetplayer>("targetplayer");
    t.add<game::DetachableObject>("DetachableObject");
    t.add<game::CargoHitch>("CargoHitch");
    t.add<game::WaterMove>("WaterMove");
    t.add<game::Rotator>("Rotator");
    t.add<game::CarFraming>("CarFraming");
    t.add<game::CamerFollow>("CamerFollow");
    t.add<game::camerroate>("camerroate");
    t.add<game::RotationController>("RotationController");
    t.add<game::ConstantHighlighting>("ConstantHighlighting");
    t.add<game::ParticleRotator>("ParticleRotator");
    t.add<game::screenshot>("screenshot");
    t.add<game::CoinsRotator>("CoinsRotator");
    t.add<game::PoliceLights1>("PoliceLights1");
    // Unlike ArcadeCarAI below, this engine driver has no table here, so its settings can't be
    // wired from this file.
    t.add<nw::CarPhysicsAI>("CarPhysicsAI");
    t.add<game::ACTIVE>("ACTIVE");
    t.add<game::particlesactive>("particlesactive");
    // The tables handed over are statics inside their functions, so they stay valid for the whole
    // run, as long as the catalogue itself is in use.
    t.add<nw::BikeControl>("BikeControl", bikeControlTable());
    t.add<nw::WheelCollider>("WheelCollider", wheelColliderTable());
    // The second name for nw::Animator. Both names create the same component, and only the table
    // differs: "leftHand" can be wired on an "IKAnimator" but has no entry under "Animator".
    t.add<nw::Animator>("IKAnimator", ikAnimatorTable());
    t.add<nw::ArcadeCarAI>("ArcadeCarAI", arcadeCarAITable());
    t.add<game::enemyhealth>("enemyhealth");
    t.add<game::TrafficCar>("TrafficCar");
    t.add<game::EnemyRam>("EnemyRam");
    return t;
}

}  // namespace

// The one catalogue shared by all callers, such as ensureAdLayer when it loads its screen. It is
// built on the first call, which also builds the wiring tables above; later calls return the same
// object. It is const, so a kind can't be added once it exists: everything has to be registered in
// makeCatalog.
const nw::BehaviourTypes& behaviourCatalog() {
    static const nw::BehaviourTypes catalog = makeCatalog();
    return catalog;
}

}  // namespace scenes
