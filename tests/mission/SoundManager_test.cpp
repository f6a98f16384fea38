// The shared sound manager: one instance across scene loads, one-shots on its effects source.
#include <gtest/gtest.h>

#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "scenes/SceneAudio.h"
#include "support/EngineFixture.h"

namespace {

using game::SoundManager;

class SoundManagerTest : public nw::test::EngineTest {};

TEST_F(SoundManagerTest, FirstInstanceSurvivesAndLaterCopiesGo) {
    engine.registerScene(0, "A", [](nw::Scene& s) { scenes::addSoundManager(s); });
    engine.registerScene(1, "B", [](nw::Scene& s) { scenes::addSoundManager(s); });
    engine.loadScene(0);
    step(1);
    nw::Ref<SoundManager> first = SoundManager::instance;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->gameObject().scene().persistent());

    engine.loadScene(1);
    step(2);
    EXPECT_EQ(SoundManager::instance.get(), first.get());
    int managers = 0;
    for (auto* o : engine.allObjects())
        if (o && o->getComponent<SoundManager>()) ++managers;
    EXPECT_EQ(managers, 1);
}

TEST_F(SoundManagerTest, OneShotsLayerAndAnEmptyClipPlaysNothing) {
    build([](nw::Scene& s) { scenes::addSoundManager(s); });
    SoundManager& sm = *SoundManager::instance;
    auto& fx = *sm.soundsAudioSource;
    sm.PlayOneShotClip(nullptr);
    EXPECT_EQ(fx.oneShotCount, 0);
    EXPECT_TRUE(fx.voices().empty());
    sm.PlayOneShotClip(sm.bipClip);
    sm.PlayOneShotClip(sm.buttonClickClip);
    EXPECT_EQ(fx.voices().size(), 2u);
    EXPECT_FLOAT_EQ(fx.voices()[0].volumeScale, 1.0f);

    sm.SetSoundFx(0.25f);
    sm.SetMusicFx(0.75f);
    EXPECT_FLOAT_EQ(fx.volume, 0.25f);
    EXPECT_FLOAT_EQ(sm.bgAudioSource->volume, 0.75f);

    // One-shots end on their own once their clip has played.
    step(30);
    EXPECT_TRUE(fx.voices().empty());
}

}  // namespace
