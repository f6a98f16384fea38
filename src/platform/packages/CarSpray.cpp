// Dust, splashes and sparks from a car.
#include "platform/packages/CarSpray.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"

namespace nw {
namespace {

constexpr float kDustFrom = 3, kDustFull = 20;      // m/s: dust shows, and is at its thickest
constexpr float kSparksFrom = 4, kSparksFull = 25;  // m/s of impact

// Grass takes the default colour. Road would too, but dustRate gives it no puffs.
Color dustColour(Ground g) {
    switch (g) {
        case Ground::Sand:
            return {0.78f, 0.68f, 0.5f, 0.35f};
        case Ground::Snow:
            return {0.95f, 0.96f, 1, 0.45f};
        default:
            return {0.52f, 0.45f, 0.33f, 0.3f};
    }
}

// With a rate of zero and no play on awake, particles come only from the emit calls below.
ParticleSystem& spray(Scene& s, GameObject& parent, const char* name) {
    GameObject& o = s.create(name, &parent);
    o.transform().setLocalEulerAngles({-90, 0, 0});  // up
    auto& ps = o.addComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.rateOverTime = 0;
    return ps;
}

}  // namespace

// No collider or an untagged one counts as road, which raises no dust.
Ground groundOf(const Collider* ground) {
    if (!ground) return Ground::Road;
    const GameObject& o = ground->gameObject();
    if (o.compareTag("Grass")) return Ground::Grass;
    if (o.compareTag("Sand")) return Ground::Sand;
    if (o.compareTag("Snow")) return Ground::Snow;
    return Ground::Road;
}

// On grass at 11.5 m/s this gives half of maxRate. A NaN speed would slip through the comparison
// and then stay in the caller's carry_ for good, hence the isfinite test.
float dustRate(Ground ground, float speed, float maxRate) {
    if (ground == Ground::Road || !std::isfinite(speed) || speed <= kDustFrom) return 0;
    return maxRate * std::min(1.0f, (speed - kDustFrom) / (kDustFull - kDustFrom));
}

// With most at 40, an impact of 14.5 m/s throws 20 sparks; one of 5 m/s works out at 2 and is
// raised to 4, so a hit that counts is visible.
int sparkCount(float impactSpeed, int most) {
    if (!std::isfinite(impactSpeed) || impactSpeed <= kSparksFrom) return 0;
    float f = std::min(1.0f, (impactSpeed - kSparksFrom) / (kSparksFull - kSparksFrom));
    return std::max(4, static_cast<int>(std::round(static_cast<float>(most) * f)));
}

void WheelDust::fixedUpdate() {
    WheelCollider* w = wheel.get();
    ParticleSystem* p = puffs.get();
    WheelHit hit;
    if (!w || !p || !w->getGroundHit(hit)) {
        carry_ = 0;
        return;
    }
    if (hit.collider != lastGround_) {  // the tag is read once a surface, not every step
        lastGround_ = hit.collider;
        lastKind_ = groundOf(hit.collider);
    }
    Rigidbody* body = w->attachedRigidbody();
    float speed = body ? body->velocity().magnitude() : 0;
    // Whole puffs are emitted and the fraction is kept, or low rates would never show. At 20 a
    // second and 0.02 s steps, carry_ goes 0.4, 0.8, 1.2: one puff on the third step, 0.2 left
    // over.
    carry_ += dustRate(lastKind_, speed, maxRate) * Time::deltaTime();
    if (carry_ < 1) return;
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    p->startColor = dustColour(lastKind_);
    // Lifted slightly along the normal so that puffs start clear of the surface.
    p->transform().setPosition(hit.point + hit.normal * 0.1f);
    p->emit(n);
}

void CarSpray::onTriggerEnter(Collider& other) {
    // A count rather than a flag: leaving one of two overlapping water volumes still leaves one.
    if (other.gameObject().compareTag("water")) ++waters_;
}

void CarSpray::onTriggerExit(Collider& other) {
    // Held at zero, since a negative count would swallow the next enter.
    if (other.gameObject().compareTag("water")) waters_ = std::max(0, waters_ - 1);
}

void CarSpray::fixedUpdate() {
    ParticleSystem* p = splash.get();
    Rigidbody* body = getComponent<Rigidbody>();
    if (!p || !body || !inWater()) {
        carry_ = 0;
        return;
    }
    float speed = body->velocity().magnitude();
    // The rate grows with speed up to 20 m/s, so a car at 5 m/s splashes at a quarter of
    // splashRate and a standing one not at all.
    carry_ += splashRate * std::min(1.0f, speed / 20) * Time::deltaTime();
    if (carry_ < 1) return;
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    p->startSpeed = 2 + speed * 0.25f;
    p->emit(n);
}

void CarSpray::onCollisionEnter(const Collision& c) {
    ParticleSystem* p = sparks.get();
    if (!p || c.contacts.empty()) return;
    float impact = c.relativeVelocity.magnitude();
    int n = sparkCount(impact, mostSparks);
    if (n == 0) return;
    const ContactPoint& at = c.contacts.front();
    // The rotation below needs an up hint that is not parallel to the normal, so on floors and
    // ceilings (y beyond 0.9 either way) it uses forward instead of up.
    p->transform().setPosition(at.point);
    // Thrown off the surface that was hit, faster the harder the hit.
    p->transform().setRotation(Quat::lookRotation(
        at.normal, std::fabs(at.normal.y) > 0.9f ? Vec3::forward() : Vec3::up()));
    p->startSpeed = 3 + impact * 0.4f;
    p->emit(n);
}

// The emitter hangs under the wheel, but WheelDust moves it to the contact point and sets its
// colour before each emission.
void addWheelDust(Scene& s, WheelCollider& wheel) {
    ParticleSystem& ps = spray(s, wheel.gameObject(), "dust");
    ps.startSize = 0.35f;
    ps.endSizeFactor = 3;
    ps.startLifetime = 1;
    ps.startSpeed = 1.2f;
    ps.spreadAngle = 55;
    ps.gravity = -0.2f;
    ps.maxParticles = 50;
    auto& dust = wheel.gameObject().addComponent<WheelDust>();
    dust.wheel = wheel;
    dust.puffs = ps;
}

// Neither emitter gets a startSpeed here, because CarSpray sets it from the car's speed or the
// impact just before emitting.
void addCarSpray(Scene& s, GameObject& body) {
    ParticleSystem& water = spray(s, body, "splash");
    water.transform().setLocalPosition({0, 0.2f, 0});
    water.startColor = {0.8f, 0.9f, 1, 0.6f};
    water.startSize = 0.35f;
    water.endSizeFactor = 2.5f;
    water.startLifetime = 0.8f;
    water.spreadAngle = 40;
    water.gravity = 9;
    water.maxParticles = 120;
    ParticleSystem& hot = spray(s, body, "sparks");
    hot.startColor = {1, 0.78f, 0.35f, 1};
    hot.startSize = 0.09f;
    hot.endSizeFactor = 0.3f;
    hot.startLifetime = 0.45f;
    hot.spreadAngle = 70;
    hot.gravity = 9;
    hot.maxParticles = 90;
    hot.additive = true;
    // From here on this name hides the spray() helper, so both emitters have to be made above.
    auto& spray = body.addComponent<CarSpray>();
    spray.splash = water;
    spray.sparks = hot;
}

}  // namespace nw
