// The start-lights countdown: labels, light colours, beeps and the hand-over at "Go".
#include <gtest/gtest.h>

#include "game/mission/GameManager.h"
#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/TextAnimation.h"
#include "scenes/SceneBuilders.h"
#include "support/EngineFixture.h"

namespace {

using game::GameManager;

// The tests start the countdown routine by hand and then step the engine, comparing what the
// player sees and hears with the time passed since the start.
class LightsAnim : public nw::test::EngineTest {};

// A stand-in opponent driver: the countdown only enables it.
class Driver final : public nw::Behaviour {};

TEST_F(LightsAnim, CountsDownThenHandsOver) {
    build(scenes::buildMission, "Mission");
    GameManager& gm = *GameManager::instance;
    auto& opponent = scene().create("opponent").addComponent<Driver>();
    // The opponent and the panel both start switched off, so that their coming on can only be the
    // hand-over.
    opponent.setEnabled(false);
    gm.aiVehicles = {opponent};
    gm.gameplayPanel->setActive(false);
    auto& fx = *game::SoundManager::instance->soundsAudioSource;
    auto* pulse = gm.countText->getComponent<nw::TextAnimation>();
    step(1);

    // At each time mark: label, pulses so far, beeps so far, red, green, panel, opponent.
    struct Mark {
        // Seconds since the start. Rows must be in rising order, because the loop below only steps
        // forward; pulses and beeps are running totals, not counts per row.
        float at;
        const char* text;
        int pulses, beeps;
        float red, green;
        bool handedOver;
    };
    // The fourth beep comes before its label: at 4.05 s four have sounded while the text still
    // reads "1" after three pulses. By 4.6 s "Go" has brought the fourth pulse, the green light
    // and the hand-over together.
    const Mark marks[] = {
        {0.1f, "3", 1, 1, 1, 0.2f, false}, {1.6f, "2", 2, 2, 1, 0.2f, false},
        {3.1f, "1", 3, 3, 1, 0.2f, false}, {4.05f, "1", 3, 4, 1, 0.2f, false},
        {4.6f, "Go", 4, 4, 0.5f, 1, true},
    };
    // The handle is kept so that the end of the routine can be checked after the label has gone.
    nw::Routine<> countdown = gm.LightsAnim();
    gm.startRoutine(countdown);
    double t0 = engine.time();
    int beeps0 = fx.oneShotCount - 1;  // the first bip played synchronously
    for (const Mark& m : marks) {
        while (engine.time() - t0 < m.at) step(1);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(gm.countText->text, m.text);
        EXPECT_EQ(pulse->restarts, m.pulses);
        EXPECT_EQ(fx.oneShotCount - beeps0, m.beeps);
        EXPECT_FLOAT_EQ(gm.lightsMatRed->color().r, m.red);
        EXPECT_FLOAT_EQ(gm.lightsMatGreen->color().g, m.green);
        EXPECT_FLOAT_EQ(gm.lightsMatRed->color().a, 1);
        EXPECT_EQ(gm.gameplayPanel->activeSelf(), m.handedOver);
        EXPECT_EQ(opponent.enabled(), m.handedOver);
        EXPECT_TRUE(gm.countText->gameObject().activeSelf());
    }
    while (engine.time() - t0 < 6.1) step(1);
    EXPECT_FALSE(gm.countText->gameObject().activeSelf());
    EXPECT_TRUE(countdown.done());
}

TEST_F(LightsAnim, PauseFreezesTheCountdown) {
    build(scenes::buildMission, "Mission");
    GameManager& gm = *GameManager::instance;
    step(1);
    nw::Routine<> countdown = gm.LightsAnim();
    gm.startRoutine(countdown);
    nw::Time::setTimeScale(0);
    // Ten seconds' worth of frames, longer than the whole countdown. The 100 frames after the
    // resume are about 1.67 s, enough to reach "2" but not "1".
    step(600);
    EXPECT_EQ(gm.countText->text, "3");
    nw::Time::setTimeScale(1);
    step(100);
    EXPECT_EQ(gm.countText->text, "2");
}

}  // namespace
