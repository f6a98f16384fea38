// The mission controller: turns the saved menu choices into a running mission (level,
// vehicle, time budget, reward, start marker, tuning), keeps the balance label current,
// and is the shared instance through which every mission behaviour reaches the mission.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/mission/FailCause.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Wiring.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class objective;

class GameManager final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    // The mission's panels and controls, wired from the screen files.
    nw::Ref<nw::GameObject> pausePanel;
    nw::Ref<nw::GameObject> gameplayPanel;
    nw::Ref<nw::GameObject> missionFailPanel;
    nw::Ref<nw::GameObject> missionCompletePanel;
    nw::Ref<nw::GameObject> WatchVideoAdPanel;
    nw::Ref<nw::GameObject> Rateuspanel;
    std::vector<nw::Ref<nw::GameObject>> button;
    std::vector<nw::Ref<nw::GameObject>> levelfailt;
    nw::Ref<nw::GameObject> adscaller;
    nw::Ref<nw::GameObject> freeMode;
    nw::Ref<nw::GameObject> CoinMode;
    nw::Ref<nw::GameObject> nosbtn;
    nw::Ref<nw::GameObject> leftbtn;
    nw::Ref<nw::GameObject> timerobj;

    // Texts and bars the mission writes.
    nw::Ref<nw::Text> rewardtex;
    nw::Ref<nw::Text> lapTextAnim;
    nw::Ref<nw::Text> coinsText;
    nw::Ref<nw::Image> Nosbar;
    nw::Ref<nw::Text> coinscollectreward;
    nw::Ref<nw::Text> totallevelsreward;
    nw::Ref<nw::Text> levelfailcoin;
    nw::Ref<nw::Text> levelfailtotalcoin;
    nw::Ref<nw::Text> countText;

    // The cars, the levels' roots and the places the mission puts things.
    std::vector<nw::Ref<nw::GameObject>> vehicles;
    std::vector<nw::Ref<nw::GameObject>> levels;
    nw::Ref<nw::GameObject> vehicleObj;
    nw::Ref<nw::Transform> vehiclePos;
    nw::Ref<nw::GameObject> trackInfo;  // the race track's holder, with its lap checkpoints
    // The race's cars (the opponents' drivers and the player's arcade car), enabled at
    // "Go" of the start lights.
    std::vector<nw::Ref<nw::Behaviour>> aiVehicles;
    nw::Ref<nw::GameObject> followcheckpoint;
    nw::Ref<nw::GameObject> resetpos;
    nw::Ref<nw::GameObject> animalpos;
    nw::Ref<objective> obj;

    // The driving cameras.
    nw::Ref<nw::GameObject> movecamer;
    nw::Ref<nw::GameObject> camerroate;
    nw::Ref<nw::GameObject> maincam;
    bool Follow = false;

    // The level in play: the menu's choices and the level's budget, reward and goals.
    std::vector<float> leveltime;
    std::vector<int> levelsreward;
    int levelreward = 0;
    float totalTime = 0;
    int totalLaps = 0;
    int currentVehicle = 0;
    int currentLevel = 0;
    int currentMode = 0;
    int totalcheckpoint = 0;

    // How the run stands.
    int CollectCheckPoint = 0;
    int CollectCoins = 0;
    bool win = false;
    bool gameover = false;
    bool GameoverOnce = false;
    bool Savepoint = false;
    // What ended the mission, for the failure panel; the first cause given stands.
    FailCause failCause = FailCause::Crash;
    // The cause's own words when it has them (who won a lost race), given with it.
    std::string failLine;

    // The coin count-up of the end panels.
    int numOfiteration = 10;
    float rate = 0.1f;
    nw::Ref<nw::AudioSource> coinsSource;
    int tempMoney = 0;

    // The start lights' colours.
    nw::MaterialPtr lightsMatRed;
    nw::MaterialPtr lightsMatGreen;

    // The screenshot's file name.
    std::string ss = "nitroway";

    // The shared instance every mission behaviour reaches.
    static nw::Ref<GameManager> instance;

private:
    // The run's own bookkeeping: the double reward, whether it has ended, the rate-us count
    // and the count-up's pace and earnings.
    int doublereward = 0;
    bool isGameOver = false;
    int rateuscounter = 0;
    nw::Wait waitHalfSec{1.0f};
    int levelEarning = 0;
    long coinsRevision = -1;  // the store's revision `coinsText` shows

public:
    void awake() override;
    void update() override;

    // The start-lights countdown, for the scene's start sequence to run.
    nw::Routine<> LightsAnim();
    void followtime();

    void onDestroy() override;

    // Runs every frame while `win` is set.
    void SuccessSequence();

    // Outcome: the first of the two to run ends the mission; later calls do nothing.
    void MissionComplete();
    void MissionFail();
    // MissionFail, noting why (unless the mission has already ended).
    void failFor(FailCause why, std::string line = {});
    void done();
    void blasteffect();
    // Coin count-ups of the success panel, the failure panel and the double reward.
    nw::Routine<> AddCoins(int amount);
    nw::Routine<> AddCoins1(int amount);
    nw::Routine<> AddCoins2(int amount);

    // Mission controls bound to the mission screen's buttons.
    void Pause();
    void Resume();
    void Home();
    void Homep();
    void Next();
    void Restart();
    void Restartp();
    void reset();
    void resetbtn();
    void ResetVehicle();
    void rateus();
    void rateusno();
    void rateuslater();
    void ShowRewardedAd();
    void BuyCoinPack1();
    void DoubleReward();
    void ShowDoubleRewarde();
    // How the mission asks for a rewarded video: `onReward` runs when a VideoNet video was
    // watched to its end (an AppLovin reward comes through the reward routing), `unpaid`
    // (which may be empty) when one ended without paying; false when no network is ready.
    // The scene gives the ad layer's; with none, no video is ever ready.
    using VideoRequest =
        std::function<bool(std::function<void()> onReward, std::function<void()> unpaid)>;
    VideoRequest requestRewardedVideo;
    // Rewards, called when a rewarded video has been watched to its end.
    void RewardUser();
    void DoubleRewardDone();
    void RestGame();

    // Read-only views of private state, for tests and the scene dump.
    bool missionEnded() const { return isGameOver; }
    // The goal was reached or the mission ended by something other than the clock: from
    // then on the clock running out shows nothing and decides nothing.
    bool decidedBeforeTimeOver() const {
        return win || (isGameOver && failCause != FailCause::TimeOver);
    }
    int doubleRewardAmount() const { return doublereward; }

private:
    nw::Routine<> SuccessRoutine();
    nw::Routine<> FailRoutine();
    // Shared body of the three count-ups; `label` shows the running total.
    nw::Routine<> CountUp(int amount, nw::Ref<nw::Text> label);
    void GameTimeAccounting();
    void blastFail();
    void SilenceEngine();
};

}  // namespace game
