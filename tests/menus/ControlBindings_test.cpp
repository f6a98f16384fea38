// Control bindings: a key taken by another action of its kind moves (menus and driving keep
// their own), the defaults are the game's keys, the stored text round-trips and bad text
// reads as the defaults with one line; a mission started after a rebind drives on the new key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/menus/ControlBindings.h"
#include "game/vehicle/KeyPrompt.h"
#include "objects/MissionObjectsFixture.h"
#include "objects/StraightLevel.h"
#include "platform/core/Log.h"
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "scenes/GameScenes.h"

namespace {

using nw::Action;
using nw::Bindings;
using nw::Key;
using Keys = std::array<Key, nw::kKeysPerAction>;

// Follows bindings from a single change to a running mission. The first tests edit a Bindings in
// memory and check who loses a key, then turn it into text and back, with the failures that refuse
// a text. The fixture tests store that text in the preferences and load a mission, which picks up
// the bindings saved before the load. A key may serve one menu action and one driving action at
// once, so conflicts are judged within a kind.
TEST(ControlBindings, AKeyInUseMovesWithinItsKindOnly) {
    struct Case {
        const char* what;
        Action action;
        int slot;
        Key key;
        // The action that loses the key, read before binding. It is empty when the key is free, is
        // held by the other kind, or sits in another slot of the same action.
        std::optional<Action> takenFrom;
        Keys after;    // the action's keys once bound
        Action other;  // another action it touches, or not
        Keys otherAfter;
    };
    // The rows start from the defaults. Camera takes N from Nitro, whose first slot is left empty
    // rather than filled from its second. Moving UpArrow into Throttle's second slot replaces W
    // there and empties the first slot, so a key never fills two slots of one action.
    const Case cases[] = {
        {"nitro's N to the camera",
         Action::Camera,
         0,
         Key::N,
         Action::Nitro,
         {Key::N, Key::None},
         Action::Nitro,
         {Key::None, Key::LeftShift}},
        {"a free key",
         Action::Camera,
         1,
         Key::V,
         std::nullopt,
         {Key::C, Key::V},
         Action::Nitro,
         {Key::N, Key::LeftShift}},
        {"the arrows are the menus' too",
         Action::Handbrake,
         1,
         Key::UpArrow,
         Action::Throttle,
         {Key::Space, Key::UpArrow},
         Action::MenuUp,
         {Key::UpArrow, Key::None}},
        {"a menu key beside a driving one",
         Action::MenuConfirm,
         1,
         Key::R,
         std::nullopt,
         {Key::Return, Key::R},
         Action::Reset,
         {Key::R, Key::None}},
        {"into the other slot of the same action",
         Action::Throttle,
         1,
         Key::UpArrow,
         std::nullopt,
         {Key::None, Key::UpArrow},
         Action::MenuUp,
         {Key::UpArrow, Key::None}},
        {"cleared",
         Action::Brake,
         0,
         Key::None,
         std::nullopt,
         {Key::None, Key::S},
         Action::Throttle,
         {Key::UpArrow, Key::W}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bindings b;
        // Asked before bind, since binding removes the key from its old holder. Key::None counts
        // as held by nobody, although several actions have empty slots.
        EXPECT_EQ(b.holder(c.action, c.key), c.takenFrom);
        b.bind(c.action, c.slot, c.key);
        EXPECT_EQ(b.keys(c.action), c.after);
        EXPECT_EQ(b.keys(c.other), c.otherAfter);
        // The action itself now has the key, so an empty answer also shows that holder leaves out
        // the action it is asked about.
        EXPECT_FALSE(b.holder(c.action, c.key)) << "no other action of its kind keeps it";
    }
}

TEST(ControlBindings, APadButtonHasItsOwnSlotAndMovesLikeAKey) {
    Bindings b;
    EXPECT_EQ(b.pad(Action::Handbrake), Key::PadA);
    EXPECT_EQ(b.pad(Action::MenuConfirm), Key::PadA) << "menus keep their own";
    // PadB is on MenuBack too, but holder answers for a driving action and so names Nitro.
    EXPECT_EQ(b.holder(Action::Handbrake, Key::PadB), Action::Nitro);
    b.bind(Action::Handbrake, nw::kPadSlot, Key::PadB);
    EXPECT_EQ(b.pad(Action::Handbrake), Key::PadB);
    EXPECT_EQ(b.pad(Action::Nitro), Key::None);
    EXPECT_EQ(b.pad(Action::MenuBack), Key::PadB);
    // A keyboard key in the pad's slot, or a pad button in a key's, is refused.
    b.bind(Action::Camera, nw::kPadSlot, Key::V);
    b.bind(Action::Camera, 0, Key::PadY);
    // Both refused calls leave the old values in place: a wrong kind of key neither clears the
    // slot nor takes the button from another action.
    EXPECT_EQ(b.pad(Action::Camera), Key::PadX);
    EXPECT_EQ(b.keys(Action::Camera)[0], Key::C);
    EXPECT_EQ(Bindings::fromText(b.text()), b);

    // The game reads the action from either.
    nw::InputState in;
    // This input state has its own default bindings, not the edited b, so PadA is still the
    // handbrake. One press answers both kinds: handbrake and menu confirm.
    in.queueKey(Key::PadA, true);
    in.beginFrame(1.0f / 60);
    EXPECT_TRUE(in.action(Action::Handbrake));
    EXPECT_TRUE(in.actionDown(Action::MenuConfirm));
    EXPECT_FALSE(in.action(Action::Nitro));
}

TEST(ControlBindings, SteeringThrottleAndBrakeTakeAPadAxis) {
    Bindings b;
    EXPECT_EQ(b.axis(nw::DriveAxis::Steer), nw::kPadLeftX);
    EXPECT_EQ(b.axis(nw::DriveAxis::Throttle), nw::kPadRightTrigger);
    b.nextAxis(nw::DriveAxis::Steer);
    EXPECT_EQ(b.axis(nw::DriveAxis::Steer), nw::kPadRightX);
    b.nextAxis(nw::DriveAxis::Brake);
    b.nextAxis(nw::DriveAxis::Brake);
    // Stepping on past the last choice reaches the empty name, which means no axis. That state
    // must survive the text round trip below as well.
    EXPECT_EQ(b.axis(nw::DriveAxis::Brake), "") << "none";
    EXPECT_EQ(Bindings::fromText(b.text()), b);

    // The car reads the bound axis; a script's own PadSteer still speaks for itself.
    nw::InputState in;
    in.bindings = b;
    in.queueAxis(nw::kPadLeftX, -0.7f);
    in.queueAxis(nw::kPadRightX, 0.4f);
    in.queueAxis(nw::kPadLeftTrigger, 0.9f);
    in.beginFrame(1.0f / 60);
    // Steering was moved to the right stick, so its 0.4 counts and the left stick's -0.7 is
    // ignored. The brake has no axis, so the left trigger's 0.9 goes nowhere.
    EXPECT_FLOAT_EQ(in.axis(nw::kPadSteer), 0.4f);
    EXPECT_FLOAT_EQ(in.axis(nw::kPadBrake), 0);
    EXPECT_FLOAT_EQ(in.axis(nw::kPadThrottle), 0);
    // Overrides the 0.4 from the bound stick, and is read back without another beginFrame.
    in.queueAxis(nw::kPadSteer, -0.2f);
    EXPECT_FLOAT_EQ(in.axis(nw::kPadSteer), -0.2f);
}

TEST(ControlBindings, TheDefaultsAreTheGamesKeysAndTheTextRoundTrips) {
    const Bindings& d = Bindings::defaults();
    EXPECT_EQ(d.keys(Action::Throttle), (Keys{Key::UpArrow, Key::W}));
    EXPECT_EQ(d.keys(Action::Screenshot), (Keys{Key::P, Key::None}));
    EXPECT_EQ(d.keys(Action::SlowMotion), (Keys{Key::T, Key::None}));
    EXPECT_EQ(d.keys(Action::MenuBack), (Keys{Key::Escape, Key::Backspace}));
    EXPECT_EQ(Bindings::fromText(d.text()), d);
    Bindings changed;
    changed.bind(Action::Nitro, 0, Key::F);
    // An emptied slot has to be written in the text. If it were left out, LeftShift could come
    // back as the default.
    changed.bind(Action::Nitro, 1, Key::None);
    changed.bind(Action::MenuConfirm, 0, Key::E);
    EXPECT_EQ(Bindings::fromText(changed.text()), changed);
    // Actions the text leaves out keep their defaults, and so do pad buttons it leaves out
    // (text from before pads had a slot); "/" with nothing after it is no pad button.
    auto partial = Bindings::fromText("Camera=V;Reset=R/");
    // Stops the test here if the text was refused, because the lines below dereference the result.
    ASSERT_TRUE(partial);
    // Naming an action replaces both of its key slots, so one key leaves the second empty.
    EXPECT_EQ(partial->keys(Action::Camera), (Keys{Key::V, Key::None}));
    EXPECT_EQ(partial->pad(Action::Camera), Key::PadX);
    EXPECT_EQ(partial->pad(Action::Reset), Key::None);
    EXPECT_EQ(partial->keys(Action::Brake), d.keys(Action::Brake));
}

TEST(ControlBindings, TextThatCannotBeReadWholeIsRefusedWithItsReason) {
    // Conflicts are checked against defaults too: Nitro=N/PadA names one action, yet PadA already
    // belongs to Handbrake. The last text opens with a valid entry but is 5009 characters long,
    // and is refused whole.
    const std::pair<std::string, const char*> cases[] = {
        {"Throttle", "is not ACTION=KEYS"},
        {"Throtle=W", "no action 'Throtle'"},
        {"Throttle=Banana", "no key 'Banana'"},
        {"Throttle=W,S,X", "more than two keys"},
        {"Throttle=W;Throttle=S", "named twice"},
        {"Throttle=I;Brake=I", "I is bound twice"},
        {"Throttle=I,I", "I is bound twice"},
        {"Handbrake=Space/W", "'W' is not a pad button"},
        {"Handbrake=PadA", "no key 'PadA'"},
        {"Nitro=N/PadA", "PadA is bound twice"},
        {"SteerAxis=PadLeftTrigger", "'PadLeftTrigger' is not a pad axis for SteerAxis"},
        {"Camera=C;" + std::string(5000, 'x'), "longer than"},
    };
    for (const auto& [text, reason] : cases) {
        std::string why;
        EXPECT_FALSE(Bindings::fromText(text, &why)) << text.substr(0, 60);
        // Matches part of the message, so the wording around the reason can change without
        // breaking the test.
        EXPECT_NE(why.find(reason), std::string::npos) << text.substr(0, 60) << " -> " << why;
    }
}

TEST(ControlBindings, PromptsNameTheFirstBoundKey) {
    Bindings b;
    b.bind(Action::Reset, 0, Key::None);
    b.bind(Action::Reset, 1, Key::V);
    b.bind(Action::Screenshot, 0, Key::None);
    // Reset has V in its second slot alone, so that is shown. An action with no key shows a dash,
    // while an unknown name or an unclosed brace is copied through as it stands.
    const std::pair<const char*, const char*> cases[] = {
        {"Click, press {MenuConfirm} or the pad's A", "Click, press Enter or the pad's A"},
        {"{Reset}", "V"},                                   // the first slot is empty
        {"{Screenshot} for a picture", "- for a picture"},  // nothing bound
        {"{Nitro}/{Throttle}", "N/Up"},
        {"{Jump} and {", "{Jump} and {"},  // not an action, unclosed
    };
    for (const auto& [pattern, shown] : cases)
        EXPECT_EQ(game::KeyPrompt::fill(pattern, b), shown) << pattern;
}

class SavedBindings : public objects_test::MissionObjects {};

TEST_F(SavedBindings, KeptInTheStoreAndBadTextIsOneLineAndTheDefaults) {
    nw::PrefStore& store = nw::prefs();
    Bindings b;
    b.bind(Action::Throttle, 0, Key::I);
    game::saveBindings(store, b);
    // Opens a second store on the same folder, so the bindings must have reached the disk and not
    // just the memory of the first store.
    EXPECT_EQ(game::savedBindings(nw::PrefStore(dataPath().string())), b) << "it lasts";
    game::saveBindings(store, Bindings::defaults());
    EXPECT_FALSE(store.hasKey(game::kControlBindingsKey)) << "the defaults need no key";

    nw::Log::clear();
    store.setString(game::kControlBindingsKey, "Throttle=Banana");
    EXPECT_EQ(game::savedBindings(store), Bindings::defaults());
    // Read twice on purpose: the count below must still be one, so a repeated read of the same bad
    // text does not log again.
    EXPECT_EQ(game::savedBindings(store), Bindings::defaults());
    int lines = 0;
    for (const auto& l : nw::Log::lines())
        lines += l.text.find("controls: the saved bindings cannot be read (no key 'Banana')") !=
                         std::string::npos
                     ? 1
                     : 0;
    EXPECT_EQ(lines, 1);
    // Reading must not overwrite or delete text it cannot parse.
    EXPECT_EQ(store.getString(game::kControlBindingsKey), "Throttle=Banana") << "kept";
}

TEST_F(SavedBindings, TheMissionsPromptsShowTheBoundKeys) {
    scenes::registerGameScenes(engine);
    engine.contentDir =
        objects_test::straightLevelContent(dataPath() / "tables", nlohmann::json::array(), 0);
    Bindings b;
    b.bind(Action::Reset, 0, Key::Alpha5);
    b.bind(Action::MenuConfirm, 0, Key::E);
    // Saved before loadScene, so the mission starts with these bindings.
    game::saveBindings(nw::prefs(), b);
    nw::prefs().setInt("LevelNo", 0);
    engine.loadScene(2);
    step(2);
    EXPECT_EQ(scene().findAny("resetbtnLabel")->getComponent<nw::Text>()->text, "5");
    gm().WatchVideoAdPanel->setActive(true);
    // The panel's hint is checked after a frame has run with the panel active.
    step(1);
    EXPECT_EQ(scene().findAny("continueHint")->getComponent<nw::Text>()->text,
              "Click, press E or the pad's A");
}

TEST_F(SavedBindings, AMissionStartedAfterARebindDrivesOnTheNewKey) {
    scenes::registerGameScenes(engine);
    engine.contentDir =
        objects_test::straightLevelContent(dataPath() / "tables", nlohmann::json::array(), 0);
    Bindings b;
    b.bind(Action::Throttle, 0, Key::I);
    // W is the default second throttle key. Without clearing it the car would still answer to W,
    // and the first half of the test would fail.
    b.bind(Action::Throttle, 1, Key::None);
    game::saveBindings(nw::prefs(), b);
    nw::prefs().setInt("LevelNo", 0);
    nw::prefs().setInt("Mode", 0);
    engine.loadScene(2);
    step(60);
    nw::InputState& in = engine.input();
    // Measured after 60 steps, so movement while the car settles at the start is not counted.
    const nw::Vec3 start = car().transform().position();
    in.queueKey(Key::W, true);  // no longer the throttle
    step(90);
    EXPECT_LT(nw::distance(car().transform().position(), start), 0.5f);
    in.queueKey(Key::W, false);
    in.queueKey(Key::I, true);
    step(90);
    EXPECT_GT(nw::distance(car().transform().position(), start), 2);
    EXPECT_GT(in.axis("Vertical"), 0.9f) << "the axis follows the binding";
}

}  // namespace
