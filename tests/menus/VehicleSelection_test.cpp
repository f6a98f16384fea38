// The garage: the watch-video offer over successive creations, the featured vehicle for each
// ownership pattern, browsing, buying at, below and above the price, coins paid elsewhere
// while the garage is open, and the video rewards with and without a ready video.
#include "game/menus/VehicleSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "MenuFixture.h"
#include "game/progress/Keys.h"
#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "scenes/SceneAudio.h"

namespace menus_test {
namespace {

using game::VehicleSelection;
namespace keys = game::keys;

// Large enough to hold the highest car the offer can feature, number 12, with one more after it.
// Valid numbers run from 0 to 13.
constexpr int kVehicles = 14;

// Tests fill the store first, with save() or own(), then call make(), because the garage chooses
// its opening car and the offer from what is stored. Every make() also counts as one creation for
// the offer counter. garage_ points at the component of the latest make(), and a reference taken
// from an earlier one must not be used after that.
class Garage : public MenuTest {
protected:
    // A fresh main menu scene with the garage in it: each call is one creation.
    VehicleSelection& make() {
        build([&](nw::Scene& s) {
            scenes::addSoundManager(s);
            nw::GameObject& panel = object(s, "vehicleSelectionPanel");
            VehicleSelection& g = panel.addComponent<VehicleSelection>();
            garage_ = &g;
            // Each object carries the name of its field, so a table of member pointers creates and
            // wires them in one loop. Only Selectionpanel starts shown; any other panel or button
            // seen later was shown by the garage. A new field needs just a new row.
            for (auto [name, field] : std::initializer_list<
                     std::pair<const char*, nw::Ref<nw::GameObject> VehicleSelection::*>>{
                     {"Dino", &VehicleSelection::Dino},
                     {"selectButton", &VehicleSelection::selectButton},
                     {"buyButton", &VehicleSelection::buyButton},
                     {"watchvideoadunlock", &VehicleSelection::watchvideoadunlock},
                     {"Selectionpanel", &VehicleSelection::Selectionpanel},
                     {"watchvideopanelpanel", &VehicleSelection::watchvideopanelpanel},
                     {"mainPanel", &VehicleSelection::mainPanel},
                     {"modeSelectionPanel", &VehicleSelection::modeSelectionPanel},
                     {"notEnoughCashPanel", &VehicleSelection::notEnoughCashPanel},
                     {"storePanel", &VehicleSelection::storePanel},
                     {"next", &VehicleSelection::next},
                     {"perivous", &VehicleSelection::perivous},
                     {"hand", &VehicleSelection::hand}})
                g.*field = object(s, name, &panel, std::string(name) == "Selectionpanel");
            // The row stands on its own in the scene and is not a child of the panel, so hiding
            // the panel does not hide the cars.
            nw::GameObject& row = object(s, "objpar");
            g.objpar = row;
            for (int n = 0; n < kVehicles; ++n) {
                const std::string i = "[" + std::to_string(n) + "]";
                nw::GameObject& v = object(s, "vehicles" + i, &row);
                // Cars stand 20 apart along x, so the row must move to -20 times n to bring car n
                // to x = 0. For car 3 that is -60.
                v.transform().setLocalPosition({20.0f * static_cast<float>(n), 0, 0});
                g.vehicles.push_back(v);
                g.vehiclesChidImages.push_back(object(s, "vehiclesChidImages" + i, &panel));
                g.vehicleSprites.push_back("car" + std::to_string(n));
                // Car n costs 1000 times n, which makes car 3 cost 3000 and car 0 nothing; the
                // price checks below rely on this.
                g.prices.push_back(1000 * n);
                // Each car gets a different value, so a bar filled from the wrong car would show.
                // Car 5 gives 0.25 and the last car 0.65, which stay within a bar's range of 0 to
                // 1.
                g.race.push_back(0.05f * static_cast<float>(n));
                g.brake.push_back(0.5f);
                g.handling.push_back(1.0f);
            }
            // The first two start hidden and the last two shown, the reverse of what the vehicle
            // video leaves behind, so that test sees all four change.
            for (int k = 0; k < 4; ++k)
                g.extra.push_back(object(s, "extra[" + std::to_string(k) + "]", &panel, k >= 2));
            g.vehicleImage = part<nw::Image>(s, "vehicleImage", &panel);
            g.raceFillBar = part<nw::Image>(s, "raceFillBar", &panel);
            g.brakeFillBar = part<nw::Image>(s, "brakeFillBar", &panel);
            g.handlingFillBar = part<nw::Image>(s, "handlingFillBar", &panel);
            g.priceText = part<nw::Text>(s, "priceText", &panel);
            g.coinsText = part<nw::Text>(s, "coinsText", &panel);
            g.vehicleAnimator = part<nw::Animator>(s, "vehicleAnimator", &panel);
            nw::Text& message = part<nw::Text>(s, "videoMessage", &panel);
            // Hidden at first, so a message on screen was put there by the garage.
            message.gameObject().setActive(false);
            g.videoMessage = message;
        });
        return *garage_;
    }
    VehicleSelection& garage() { return *garage_; }
    bool shown(const nw::Ref<nw::GameObject>& o) { return o->activeSelf(); }
    // Writes ownership straight into the store without touching coins. The tests call it before
    // make(), as the opening looks at which cars are owned.
    void own(std::initializer_list<int> vehicles) {
        for (int n : vehicles) save({{keys::vehicle(n), 1}});
    }

private:
    VehicleSelection* garage_ = nullptr;
};

TEST_F(Garage, OfferOpensOnEveryFifthCreationOnlyWithCareerProgress) {
    struct Case {
        const char* name;
        int career;
        // The counter goes up by one per creation and returns to 0 on the fifth. The offer opens
        // when it reaches 4, hence at creations 4 and 9.
        std::set<int> offers;  // creations (from 1) that open the offer
    };
    const Case cases[] = {{"career progress", 1, {4, 9}}, {"no career progress", 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared once per case and not per creation, since the counter has to carry over from one
        // make() to the next.
        nw::prefs().deleteAll();
        save({{keys::modeLevelsUnlocked(0), c.career}});
        std::vector<int> counters;
        for (int creation = 1; creation <= 10; ++creation) {
            SCOPED_TRACE(creation);
            VehicleSelection& g = make();
            // Read after the opening, so the first creation records 1.
            counters.push_back(saved(keys::watchadcount));
            const bool offer = c.offers.count(creation) > 0;
            EXPECT_EQ(shown(g.watchvideopanelpanel), offer);
            EXPECT_EQ(shown(g.Selectionpanel), !offer);
            // Nothing is owned, so the offer moves the garage to car 2, the first of the featured
            // cars.
            EXPECT_EQ(g.shownVehicle(), offer ? 2 : 0);
            EXPECT_EQ(shown(g.hand), c.career <= 1);
        }
        // The same sequence is expected in both cases: the counter runs on without career
        // progress, and only the offer is held back.
        EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 0, 1, 2, 3, 4, 0}));
    }
}

TEST_F(Garage, FeaturedVehicleForEachOwnershipPattern) {
    struct Case {
        std::initializer_list<int> owned;
        int featured;  // -1: all five owned
    };
    // The offer takes the first car not owned from 2, 4, 6, 9 and 12, in that order. Owning 4 and
    // 9 still gives 2, since the gap comes first, and owning 1, 3 and 5 changes nothing because
    // they are not in the list.
    const Case cases[] = {
        {{}, 2},
        {{2}, 4},
        {{2, 4}, 6},
        {{2, 4, 6}, 9},
        {{2, 4, 6, 9}, 12},
        {{4, 9}, 2},
        {{2, 4, 6, 9, 12}, -1},
        {{1, 3, 5}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.featured);
        for (bool leaveBack : {false, true}) {
            SCOPED_TRACE(leaveBack ? "backselection1" : "Continue1");
            nw::prefs().deleteAll();
            // A stored count of 3 becomes 4 in the next make(), so the offer is due at once
            // without building several scenes.
            save({{keys::modeLevelsUnlocked(0), 3}, {keys::watchadcount, 3}});
            own(c.owned);
            VehicleSelection& g = make();
            // With all five owned there is no offer, and the garage opens on car 0 because no
            // current vehicle is saved.
            const int at = c.featured < 0 ? 0 : c.featured;
            EXPECT_EQ(g.shownVehicle(), at);
            EXPECT_FLOAT_EQ(g.rowTarget().x, -20.0f * static_cast<float>(at));
            EXPECT_EQ(shown(g.watchvideopanelpanel), c.featured >= 0);
            // The two ways out differ in where they leave the row. With car 6 offered, Continue1()
            // stays at 6 with a target of -120, while backselection1() returns to the player's
            // car, here 0.
            if (leaveBack)
                g.backselection1();
            else
                g.Continue1();
            EXPECT_FALSE(shown(g.watchvideopanelpanel));
            EXPECT_TRUE(shown(g.Selectionpanel));
            EXPECT_EQ(g.shownVehicle(), leaveBack ? 0 : at);
            EXPECT_FLOAT_EQ(g.rowTarget().x, leaveBack ? 0 : -20.0f * static_cast<float>(at));
        }
    }
}

TEST_F(Garage, DecliningTheOfferReturnsToThePlayersCar) {
    // Car 3 is both owned and current, so the way back must end on a car other than 0. This tells
    // a return to the player's car from a plain reset to the start.
    save({{keys::modeLevelsUnlocked(0), 3}, {keys::watchadcount, 3}, {keys::CurrentVehicle, 3}});
    own({3});
    VehicleSelection& g = make();
    // Stops the test if the offer did not move the garage, because a garage that had stood on car
    // 3 from the start would pass the rest.
    ASSERT_EQ(g.shownVehicle(), 2);  // the offer's car
    g.backselection1();
    EXPECT_EQ(g.shownVehicle(), 3);
    EXPECT_FLOAT_EQ(g.rowTarget().x, -60);
    EXPECT_TRUE(shown(g.selectButton));
}

TEST_F(Garage, RowGlidesToTheOfferedVehicle) {
    // Owning car 2 moves the offer on to car 4, whose place in the row is 4 times 20, so the row
    // must come to rest at -80.
    save({{keys::modeLevelsUnlocked(0), 3}, {keys::watchadcount, 3}, {keys::vehicle(2), 1}});
    VehicleSelection& g = make();
    // The target is set at once but the row travels towards it frame by frame. Sixty frames are
    // enough for it to arrive within the tolerance.
    step(60);
    EXPECT_NEAR(g.objpar->transform().position().x, -80, 1e-3);
}

TEST_F(Garage, BrowsingShowsOwnershipAndPrices) {
    VehicleSelection& g = make();
    g.Previous();  // at vehicle 0: only the click
    EXPECT_EQ(g.shownVehicle(), 0);
    EXPECT_TRUE(shown(g.hand));
    // The first real move hides the hand and brings up the button back; the refused press before
    // it left the hand showing.
    g.Next();
    EXPECT_EQ(g.shownVehicle(), 1);
    EXPECT_FLOAT_EQ(g.rowTarget().x, -20);
    EXPECT_TRUE(shown(g.buyButton));
    EXPECT_FALSE(shown(g.selectButton));
    EXPECT_EQ(g.priceText->text, "BUY: 1000");
    EXPECT_FALSE(shown(g.hand));
    EXPECT_TRUE(shown(g.perivous));
    g.Previous();
    EXPECT_TRUE(shown(g.selectButton));
    EXPECT_FALSE(shown(g.perivous));

    // Starting from car 0, 13 presses reach the last car and the other four push against the end,
    // where the number must stay at 13.
    for (int i = 0; i < kVehicles + 3; ++i) g.Next();
    EXPECT_EQ(g.shownVehicle(), kVehicles - 1);
    EXPECT_FALSE(shown(g.next));

    g.SelectVehicle(5);
    EXPECT_EQ(g.shownVehicle(), 5);
    EXPECT_EQ(g.priceText->text, "BUY: 5000") << "the strip labels the price as the arrows do";
    // By now the arrows have been pressed twenty times and the strip once, so a single restart
    // shows that the arrows do not each restart the animation.
    EXPECT_EQ(g.vehicleAnimator->restarts(), 1);
    // The bars fill over time, so frames are run before reading. Car 5 has 0.05 times 5, which is
    // 0.25.
    step(100);
    EXPECT_NEAR(g.raceFillBar->fillAmount, 0.25f, 0.01f);

    // The number 14 is the first one past the end, the value an off-by-one range check would let
    // through.
    g.SelectVehicle(kVehicles);  // no such vehicle: logged, nothing moves
    EXPECT_EQ(g.shownVehicle(), 5);
    EXPECT_TRUE(nw::Log::contains("no vehicle 14", nw::LogLevel::Error));
}

TEST_F(Garage, VehicleZeroIsOwnedWhateverIsStored) {
    // Even an explicit 0 in the store must not lock car 0, so there is always a car the player can
    // select. Car 1 is checked beside it to show that the exception covers car 0 alone.
    for (int stored : {0, 1}) {
        nw::prefs().deleteAll();
        save({{keys::vehicle(0), stored}});
        VehicleSelection& g = make();
        EXPECT_TRUE(g.unlocked(0));
        EXPECT_FALSE(g.unlocked(1));
    }
}

TEST_F(Garage, BuyingAtBelowAndAbovePrice) {
    struct Case {
        const char* name;
        int coins;
        bool bought;
        int left;
    };
    // Car 3 costs 3000, so these are one coin short, the exact price and 500 over. The exact price
    // must be enough and leave 0.
    const Case cases[] = {
        {"below", 2999, false, 2999}, {"at", 3000, true, 0}, {"above", 3500, true, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nw::prefs().deleteAll();
        save({{keys::Coins, c.coins}});
        VehicleSelection& g = make();
        g.SelectVehicle(3);
        // Called directly, with no question before it, as make() sets up no confirm panel.
        g.BuyVehicle();
        EXPECT_EQ(g.unlocked(3), c.bought);
        EXPECT_EQ(saved(keys::vehicle(3)), c.bought ? 1 : 0);
        EXPECT_EQ(saved(keys::Coins), c.left);
        // The garage holds its own copy of the coins beside the stored number, and the two must
        // agree after a purchase as well as after a refusal.
        EXPECT_EQ(g.workingCoins(), c.left);
        EXPECT_EQ(shown(g.buyButton), !c.bought);
        EXPECT_EQ(shown(g.selectButton), c.bought);
        EXPECT_EQ(shown(g.notEnoughCashPanel), !c.bought) << "a refusal says why";
        if (c.bought) {
            EXPECT_EQ(g.coinsText->text, std::to_string(c.left));
        }
    }
}

TEST_F(Garage, BuyingVehicleTwoEarnsItsAchievementUnlessClaimed) {
    for (int claimed : {0, 1}) {
        SCOPED_TRACE(claimed);
        nw::prefs().deleteAll();
        // The 5000 coins cover the 2000 for car 2 in both rounds, so the claimed flag alone
        // decides whether the achievement becomes available.
        save({{keys::Coins, 5000}, {keys::achievementClaimed(2), claimed}});
        VehicleSelection& g = make();
        g.SelectVehicle(2);
        g.BuyVehicle();
        EXPECT_EQ(saved(keys::achievementAvailable(2)), claimed ? 0 : 1);
    }
}

TEST_F(Garage, CoinsPaidElsewhereWhileOpenAreNeverDropped) {
    struct Case {
        const char* name;
        int atOpening;
        int paidByStore;
        int price;  // vehicle 1 costs 1000, vehicle 2 2000
        int vehicle;
        bool bought;
    };
    // The first row starts with 500, too little for car 1, and ends with 500 + 1000 - 1000 = 500.
    // The second ends with 2000 + 1000 - 2000 = 1000; a purchase paid from the amount seen at
    // opening would write 0 and lose the store's 1000.
    const Case cases[] = {
        {"the store's coins make it affordable", 500, 1000, 1000, 1, true},
        {"a purchase keeps the store's coins", 2000, 1000, 2000, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nw::prefs().deleteAll();
        save({{keys::Coins, c.atOpening}});
        VehicleSelection& g = make();
        // Written to the store after the garage has opened and without telling it, so BuyVehicle()
        // has to look at the stored coins again.
        save({{keys::Coins, c.atOpening + c.paidByStore}});  // the coin store, open over the garage
        g.SelectVehicle(c.vehicle);
        g.BuyVehicle();
        EXPECT_EQ(g.unlocked(c.vehicle), c.bought);
        // The price is subtracted in every row, so this sum holds only for cases that end in a
        // purchase; a refused one would need a different expectation.
        EXPECT_EQ(saved(keys::Coins), c.atOpening + c.paidByStore - c.price);
    }
}

TEST_F(Garage, AFinishedCoinVideoPaysTheStoreAndTheWorkingCopy) {
    save({{keys::Coins, 800}});
    VehicleSelection& g = make();
    // The reward is called before the request returns, the earliest it can come, so the garage
    // must be ready for it by the time it asks.
    g.requestRewardedVideo = [](std::function<void()> onReward) {
        onReward();
        return true;
    };
    g.BuyCoinPack1();
    // These two flags record which kind of video was asked for; here the coin flag is set and the
    // vehicle flag is not.
    EXPECT_EQ(saved(keys::watchad), 1);
    EXPECT_EQ(saved(keys::watchadvehicle), 0);
    // The video pays 500: 800 becomes 1300 in the store, in the working copy and on the label
    // alike.
    EXPECT_EQ(saved(keys::Coins), 1300);
    EXPECT_EQ(g.workingCoins(), 1300);
    EXPECT_EQ(g.coinsText->text, "1300");
    g.SelectVehicle(1);
    g.BuyVehicle();
    // Spending from the new total shows that the reward was really usable: 1300 less 1000 for car
    // 1 leaves 300.
    EXPECT_EQ(saved(keys::Coins), 300);
}

TEST_F(Garage, AFinishedVehicleVideoUnlocksTheShownVehicle) {
    VehicleSelection& g = make();
    // The reward is kept here and called later by the test, which leaves room to browse while the
    // video is still running.
    std::function<void()> pending;
    g.requestRewardedVideo = [&](std::function<void()> onReward) {
        pending = std::move(onReward);
        return true;
    };
    g.SelectVehicle(4);
    g.watchvideoadtounlock();
    EXPECT_EQ(saved(keys::watchadvehicle), 1);
    EXPECT_EQ(saved(keys::watchad), 0);
    g.SelectVehicle(6);  // browsed on before the video ended
    ASSERT_TRUE(pending);
    pending();
    EXPECT_TRUE(g.unlocked(6));
    EXPECT_EQ(saved(keys::vehicle(6)), 1);
    // The reward goes to the car on show when the video ends, so car 4, on show when it was asked
    // for, stays locked.
    EXPECT_EQ(saved(keys::vehicle(4)), 0);
    EXPECT_EQ(saved(keys::Coins), 0);
    // The reward shows the first two extras and hides the last two and the video button, the
    // reverse of how the scene set the extras up.
    EXPECT_TRUE(shown(g.extra[0]) && shown(g.extra[1]));
    EXPECT_FALSE(shown(g.extra[2]) || shown(g.extra[3]) || shown(g.watchvideoadunlock));
    EXPECT_TRUE(shown(g.perivous));

    g.HandleShowResult1(1);  // a skipped video grants nothing
    EXPECT_TRUE(nw::Log::contains("The ad was skipped before reaching the end."));
}

TEST_F(Garage, NoReadyVideoTellsThePlayerForTwoSeconds) {
    VehicleSelection& g = make();
    // No requestRewardedVideo is set in this test, so both buttons take the path for a video that
    // is not available.
    for (auto ask : {&VehicleSelection::BuyCoinPack1, &VehicleSelection::watchvideoadtounlock}) {
        // Cleared before each press, so the second button has to write its own line and cannot
        // pass on the first one's.
        nw::Log::clear();
        (g.*ask)();
        EXPECT_TRUE(nw::Log::contains("no rewarded video is ready"));
        EXPECT_TRUE(g.videoMessage->gameObject().activeSelf());
        EXPECT_EQ(g.videoMessage->text, "No video is ready yet");
        // The two waits bracket the two seconds: the message still shows at 1.9 and is gone by
        // 2.1.
        runFor(1.9f);
        EXPECT_TRUE(g.videoMessage->gameObject().activeSelf());
        runFor(0.2f);
        EXPECT_FALSE(g.videoMessage->gameObject().activeSelf());
    }
    EXPECT_EQ(saved(keys::Coins), 0);
    // Car 0 is the one on show, so a vehicle reward granted by mistake would have been written
    // under this key.
    EXPECT_EQ(saved(keys::vehicle(0)), 0);

    g.videoMessage = nullptr;  // no label in the scene: only the log line
    g.BuyCoinPack1();
    EXPECT_TRUE(nw::Log::contains("no rewarded video is ready"));
}

// After any mix of strip picks and arrows the row stands on the shown car: the car at the
// turntable is that one, and the arrows, the highlight and the picture agree with it.
TEST_F(Garage, TheStripAndTheArrowsKeepTheRowOnTheShownCar) {
    struct Case {
        const char* name;
        // Strip numbers start at 0, so the negative codes for the arrows cannot be mistaken for a
        // car.
        std::vector<int> presses;  // -1 Previous, -2 Next, else the strip's number
        int shown;
    };
    // The mixes catch a row that moves by one step from its old place instead of going to the
    // shown car. In the last, the strip goes to 9, then 2, and Next must lead to 3 with a target
    // of -60. In the fourth, the final Previous comes at car 0 and must do nothing.
    const Case cases[] = {
        {"strip then next", {5, -2}, 6},
        {"strip then previous", {5, -1, -1}, 3},
        {"the last car then previous", {kVehicles - 1, -1}, kVehicles - 2},
        {"next then the strip back to the first", {-2, -2, 0, -1}, 0},
        {"strip, strip, next", {9, 2, -2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nw::prefs().deleteAll();
        VehicleSelection& g = make();
        for (int p : c.presses) {
            if (p == -1)
                g.Previous();
            else if (p == -2)
                g.Next();
            else
                g.SelectVehicle(p);
        }
        // The lines below use this number as an index and as the expected place, so a wrong car
        // ends the test here.
        ASSERT_EQ(g.shownVehicle(), c.shown);
        EXPECT_FLOAT_EQ(g.rowTarget().x, -20.0f * static_cast<float>(c.shown));
        step(60);
        // The position in the world adds the car's place and the row's: for car 6 that is 120 -
        // 120 = 0.
        const nw::Vec3 atTurntable =
            g.vehicles[static_cast<size_t>(c.shown)]->transform().position();
        EXPECT_NEAR(atTurntable.x, 0, 1e-2) << "the turntable shows the car";
        EXPECT_EQ(shown(g.perivous), c.shown > 0);
        EXPECT_EQ(shown(g.next), c.shown < kVehicles - 1);
        // Checks every car's highlight and not just the shown one, so one left on by an earlier
        // press is found.
        for (int n = 0; n < kVehicles; ++n)
            EXPECT_EQ(shown(g.vehiclesChidImages[static_cast<size_t>(n)]), n == c.shown) << n;
        EXPECT_EQ(g.vehicleImage->sprite, "car" + std::to_string(c.shown));
        // Car 0 is owned from the start and so has no price to check.
        if (c.shown > 0) {
            EXPECT_EQ(g.priceText->text, "BUY: " + std::to_string(1000 * c.shown));
        }
    }
}

TEST_F(Garage, OpensOnThePlayersCarSoSelectKeepsIt) {
    struct Case {
        const char* name;
        int stored;  // "CurrentVehicle"
        bool owned;
        int opens;
    };
    // A stored number is used only if that car exists and is owned; otherwise the garage opens on
    // car 0. Both conditions have their own rows, so that each can fail alone.
    const Case cases[] = {
        {"nothing chosen yet", 0, true, 0}, {"an owned car", 6, true, 6},
        {"a car not owned", 6, false, 0},   {"past the last car", kVehicles, true, 0},
        {"a negative number", -3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nw::prefs().deleteAll();
        save({{keys::CurrentVehicle, c.stored}});
        // This marks 14 and -3 as owned too, although no such cars exist, so that those rows are
        // refused by the range check and not for lack of ownership.
        if (c.owned) own({c.stored});
        VehicleSelection& g = make();
        EXPECT_EQ(g.shownVehicle(), c.opens);
        EXPECT_TRUE(shown(g.selectButton));
        EXPECT_FALSE(shown(g.buyButton));
        // The row is there at once: the player's car stands at the turntable.
        const nw::Vec3 car = g.vehicles[static_cast<size_t>(c.opens)]->transform().position();
        // No frames are run beyond those in make(), so the row has to be placed directly on
        // opening and may not glide in from car 0.
        EXPECT_NEAR(car.x, 0, 1e-4);
        EXPECT_NEAR(car.z, 0.41f, 1e-4);
        // Continue() saves the shown car. With an owned car 6 the store keeps 6, and with an
        // unusable number it is replaced by 0.
        g.Continue();
        EXPECT_EQ(saved(keys::CurrentVehicle), c.opens);
    }
}

TEST_F(Garage, BackPutsThePlayersCarOnTheMenuSpot) {
    own({3});
    save({{keys::CurrentVehicle, 3}});
    VehicleSelection& g = make();
    // Moving on to car 5 first makes the shown car differ from the chosen one, so Back() must go
    // by the saved choice, car 3.
    g.Next();
    g.Next();  // browsed on to car 5 without choosing it
    g.Back();
    EXPECT_EQ(saved(keys::carselectionpanel), 0);
    EXPECT_TRUE(shown(g.Dino) && shown(g.mainPanel));
    const nw::Vec3 car = g.vehicles[3]->transform().position();
    EXPECT_NEAR(car.x, 3.33f, 1e-4);
    EXPECT_NEAR(car.z, 1.6f, 1e-4);
    // No other car is left on the turntable beside it.
    for (int n = 0; n < kVehicles; ++n)
        if (n != 3) {
            // With the row on car 3, its neighbours 2 and 4 stand at -20 and 20, outside the limit
            // of 15. A row left on car 5 would put that car at 0 and fail.
            EXPECT_GT(std::fabs(g.vehicles[static_cast<size_t>(n)]->transform().position().x), 15)
                << n;
        }

    // This opens the same component again and not a new one from make(), so it also shows that
    // Back() left a state the garage can recover from.
    g.gameObject().setActive(true);  // opened again: car 3 is back in the row, and shown
    EXPECT_EQ(g.shownVehicle(), 3);
    EXPECT_NEAR(g.vehicles[3]->transform().position().x, 0, 1e-4);
}

TEST_F(Garage, BuyingAsksFirstWhenTheCoinsCoverThePrice) {
    struct Case {
        const char* name;
        int coins;
        bool yes;  // the answer to the question
        bool asked, bought;
    };
    // Car 4 costs 4000. The first two rows have exactly enough and differ only in the answer; in
    // the third, one coin short, no question is asked, so its answer is not used.
    const Case cases[] = {
        {"yes", 4000, true, true, true},
        {"no", 4000, false, true, false},
        {"too few coins: no question", 3999, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nw::prefs().deleteAll();
        save({{keys::Coins, c.coins}});
        VehicleSelection& g = make();
        // Only this test provides a confirm panel; it starts hidden, so seeing it later means that
        // AskToBuy() opened it.
        g.buyConfirmPanel = object(scene(), "buyConfirmPanel", &g.gameObject(), false);
        g.buyConfirmText = part<nw::Text>(scene(), "buyConfirmText", &*g.buyConfirmPanel);
        g.SelectVehicle(4);
        g.AskToBuy();
        EXPECT_EQ(shown(g.buyConfirmPanel), c.asked);
        EXPECT_EQ(shown(g.notEnoughCashPanel), !c.asked);
        EXPECT_FALSE(g.unlocked(4)) << "nothing is bought before the answer";
        if (c.asked) {
            // The text counts cars from 1, so the car with index 4 is called car 5.
            EXPECT_EQ(g.buyConfirmText->text, "Buy car 5 for 4000 coins?");
            const nw::AudioSource& fx = *game::SoundManager::instance->soundsAudioSource;
            if (c.yes)
                g.BuyVehicle();
            else
                g.CancelBuy();
            EXPECT_FALSE(shown(g.buyConfirmPanel));
            // The last voice is the one started by the answer, since AskToBuy() played its click
            // earlier. A purchase ends on the purchase sound, a cancel on the ordinary click.
            EXPECT_EQ(fx.voices().back().clip, c.yes
                                                   ? game::SoundManager::instance->purchaseClip
                                                   : game::SoundManager::instance->buttonClickClip);
        }
        EXPECT_EQ(g.unlocked(4), c.bought);
        EXPECT_EQ(saved(keys::Coins), c.bought ? 0 : c.coins);
    }
}

TEST_F(Garage, WhichPressesClick) {
    struct Case {
        const char* name;
        // Holds a pointer to a method or a lambda alike; SelectVehicle() needs the lambda because
        // it takes a number.
        std::function<void(VehicleSelection&)> press;
        bool clicks;
    };
    const Case cases[] = {
        {"Next", &VehicleSelection::Next, true},
        {"Previous", &VehicleSelection::Previous, true},
        {"SelectVehicle", [](VehicleSelection& g) { g.SelectVehicle(1); }, true},
        {"AskToBuy", &VehicleSelection::AskToBuy, true},
        {"CancelBuy", &VehicleSelection::CancelBuy, true},
        {"BuyVehicle", &VehicleSelection::BuyVehicle, true},
        {"Continue", &VehicleSelection::Continue, true},
        {"Back", &VehicleSelection::Back, true},
        {"OpenStore", &VehicleSelection::OpenStore, true},
        {"CloseNotEnoughCashPanel", &VehicleSelection::CloseNotEnoughCashPanel, false},
        {"BuyCoinPack1", &VehicleSelection::BuyCoinPack1, false},
        {"watchvideoadtounlock", &VehicleSelection::watchvideoadtounlock, false},
        {"Continue1", &VehicleSelection::Continue1, false},
        {"backselection1", &VehicleSelection::backselection1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new garage for each press keeps one press from changing the next. The store is not
        // cleared, so the offer counter runs on, but nothing here saves career progress and no
        // offer opens.
        VehicleSelection& g = make();
        const nw::AudioSource& fx = *game::SoundManager::instance->soundsAudioSource;
        const int before = fx.oneShotCount;
        c.press(g);
        // The count must rise by exactly one for a press that clicks, so a press playing two
        // sounds fails just as a silent one does.
        EXPECT_EQ(fx.oneShotCount - before, c.clicks ? 1 : 0);
    }
}

}  // namespace
}  // namespace menus_test
