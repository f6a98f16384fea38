// What a driven car sounds like, read from its sources: the engine note, squeal and wind are
// placed at the car (the player's own heard without Doppler); the note's pitch climbs with
// the revs; the tyres squeal only while the car slides and the wind only while it moves; a
// collision is a knock or a crash by how hard it was, and a soft touch or a second hit at
// once is not heard.
#include <gtest/gtest.h>

#include "carphysics/CarFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineNote.h"
#include "platform/audio/TyreSqueal.h"
#include "platform/audio/WindNoise.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/CarSounds.h"
#include "platform/physics/PhysicsTypes.h"

namespace nw::test {
namespace {

template <class G>
G* generatorOn(GameObject& car) {
    for (AudioSource* s : car.getComponents<AudioSource>())
        if (auto* g = dynamic_cast<G*>(s->generator.get())) {
            EXPECT_FLOAT_EQ(s->spatialBlend, 1) << "heard from the car";
            return g;
        }
    return nullptr;
}

class CarSoundsTest : public CarTest {};

TEST_F(CarSoundsTest, TheNoteClimbsWithTheRevsAndTheTyresSquealOnlyInASlide) {
    CarPhysics& car = scene();
    GameObject& root = car.gameObject();
    auto* note = generatorOn<EngineNote>(root);
    auto* tyres = generatorOn<TyreSqueal>(root);
    auto* wind = generatorOn<WindNoise>(root);
    ASSERT_TRUE(note && tyres && wind);
    steps(25);
    const float idle = car.engineSoundSource->pitch;
    EXPECT_LT(wind->speed, 0.1f) << "at rest: no wind";
    float slideOnTheStraight = 0;
    drive(car, 1, 0, 0, 3, [&] { slideOnTheStraight = std::max(slideOnTheStraight, tyres->slip); });
    EXPECT_GT(car.engineSoundSource->pitch, idle + 0.1f);
    EXPECT_GT(note->load, 0.9f);
    EXPECT_GT(wind->speed, 5);
    EXPECT_LT(slideOnTheStraight, 0.05f) << "gripping: no squeal";
    // Full lock with the handbrake at speed throws the car into a slide.
    float slide = 0;
    car.handbrakeInput = 1;
    drive(car, 0, 1, 0, 1.5f, [&] { slide = std::max(slide, tyres->slip); });
    EXPECT_GT(slide, 0.3f);
    // The player's own car rides with the camera, unshifted; a car others drive is shifted.
    for (bool others : {false, true}) {
        car.externalInput = others;
        steps(1);
        for (AudioSource* s : root.getComponents<AudioSource>())
            EXPECT_EQ(s->dopplerLevel, others ? 1.0f : 0.0f) << (others ? "others'" : "ridden");
    }
}

// The mission car carries a switched-off lap-race drivetrain: only the drivetrain that is on
// is heard, never a second engine idling beside the first.
TEST_F(CarSoundsTest, OnlyTheDrivetrainThatIsOnIsHeard) {
    ArcadeCar* arcade = nullptr;
    CarPhysics& car = scene({}, [&](Scene& s) {
        GameObject* root = s.findAny("car");
        ASSERT_TRUE(root);
        arcade = &root->addComponent<ArcadeCar>();
        arcade->setEnabled(false);
    });
    steps(1);
    auto heardNotes = [&] {
        std::vector<AudioSource*> on;
        for (AudioSource* s : car.gameObject().getComponents<AudioSource>())
            if (s->isActiveAndEnabled() && dynamic_cast<EngineNote*>(s->generator.get()))
                on.push_back(s);
        return on;
    };
    ASSERT_EQ(heardNotes().size(), 1u);
    AudioSource* physicsNote = heardNotes()[0];
    EXPECT_EQ(physicsNote, car.engineSoundSource.get());
    car.setEnabled(false);
    arcade->setEnabled(true);
    steps(1);
    ASSERT_EQ(heardNotes().size(), 1u);
    EXPECT_NE(heardNotes()[0], physicsNote) << "the lap-race drivetrain's own";
    arcade->setEnabled(false);
    car.setEnabled(true);
    steps(1);
    EXPECT_EQ(heardNotes(), std::vector<AudioSource*>{physicsNote});
}

TEST_F(CarSoundsTest, ImpactsAreHeardByHowHardTheyHit) {
    CarPhysics& car = scene();
    steps(2);
    AudioSource* impact = nullptr;
    for (AudioSource* s : car.gameObject().getComponents<AudioSource>())
        if (!s->generator && !s->clip && s != car.engineSoundSource.get()) impact = s;
    ASSERT_TRUE(impact);
    struct Case {
        const char* name;
        float speed;       // m/s
        float after;       // seconds since the case before
        const char* clip;  // null: not heard
    };
    const Case cases[] = {
        {"a soft touch", 1.0f, 1, nullptr},    {"a knock", 4, 1, "knock"},
        {"again at once", 12, 0.05f, nullptr}, {"a crash", 12, 1, "crash"},
        {"a harder crash", 30, 1, "crash"},
    };
    float lastScale = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        step(static_cast<int>(c.after * 60), 1.0f / 60);
        Collision hit;
        hit.relativeVelocity = {0, 0, -c.speed};
        const size_t before = impact->voices().size();
        const int count = impact->oneShotCount;
        car.onCollisionEnter(hit);
        if (!c.clip) {
            EXPECT_EQ(impact->oneShotCount, count);
            continue;
        }
        ASSERT_EQ(impact->oneShotCount, count + 1);
        ASSERT_EQ(impact->voices().size(), before + 1);
        const AudioSource::Voice& v = impact->voices().back();
        EXPECT_EQ(v.clip->name, c.clip);
        EXPECT_GE(v.volumeScale, lastScale) << "harder is louder";
        lastScale = v.volumeScale;
    }
}

}  // namespace
}  // namespace nw::test
