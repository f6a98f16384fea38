// Steering on keys, measured: for each speed, the turn radius with a key held, and what a
// 0.2 s tap does (heading change, how long the car goes on yawing after the key is let go,
// the largest slip between heading and travel). Prints one table with the car's key
// steering assist off (the raw analogue response) and one with it on, then the heading
// change of taps from 0.15 s to a 1.5 s hold, each way.
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kDeg = 57.29578f;

struct Row {
    float kmh = 0;
    float radius = 0;    // metres, key held 3 s
    float tapTurn = 0;   // degrees of heading from a 0.2 s tap
    float yawAfter = 0;  // seconds the car yaws faster than 2°/s after the tap's release
    float slip = 0;      // largest slip angle during and after the tap, degrees
    float sideways = 0;  // metres the tap moved the car sideways within 2 s
};

float heading(const nw::Transform& t) {
    nw::Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * kDeg;
}

float wrap(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

class Rig {
public:
    explicit Rig(bool assist) {
        nw::ensurePhysics(engine_);
        engine_.buildScene("steering", [&](nw::Scene& s) {
            nw::GameObject& g = s.create("ground");
            g.transform().setPosition({0, -0.5f, 0});
            g.addComponent<nw::BoxCollider>().size = {4000, 1, 4000};
            nw::CarSpec design;  // the first garage car
            design.engineTorque = 1500;
            design.maxspeed = 180;
            nw::GameObject& root = nw::buildCar(s, design);
            root.transform().setPosition({0, 0, -1900});
            car_ = root.getComponent<nw::CarPhysics>();
            car_->keySteerAssist = assist;
        });
        engine_.runFrames(25, kStep);
    }

    // Key held or not; Up is pulsed to hold `kmh`.
    void frame(bool right, float kmh) {
        auto& in = engine_.input();
        bool gas = car_->speed < kmh;
        if (gas != gas_) in.queueKey(nw::Key::UpArrow, gas);
        if (right != right_) in.queueKey(nw::Key::RightArrow, right);
        gas_ = gas;
        right_ = right;
        engine_.frame(kStep);
    }
    float yawRate() const { return std::fabs(car_->rigidbody()->angularVelocity().y) * kDeg; }
    float slip() const {
        nw::Vec3 v = car_->rigidbody()->velocity();
        v.y = 0;
        if (v.magnitude() < 1) return 0;
        nw::Vec3 f = car_->transform().forward();
        return std::fabs(wrap(std::atan2(v.x, v.z) * kDeg - std::atan2(f.x, f.z) * kDeg));
    }
    nw::CarPhysics& car() { return *car_; }

private:
    nw::Engine engine_;
    nw::CarPhysics* car_ = nullptr;
    bool gas_ = false, right_ = false;
};

Row measure(bool assist, float kmh) {
    Row r;
    r.kmh = kmh;
    {
        Rig rig(assist);
        for (int i = 0; i < 600 && rig.car().speed < kmh; ++i) rig.frame(false, kmh);
        for (int i = 0; i < 100; ++i) rig.frame(false, kmh);
        float yaw = 0, v = 0;
        for (int i = 0; i < 150; ++i) {
            rig.frame(true, kmh);
            if (i >= 100) {  // the last second of three
                yaw += rig.car().rigidbody()->angularVelocity().y;
                v += rig.car().rigidbody()->velocity().magnitude();
            }
        }
        r.radius = std::fabs(yaw) > 1e-4f ? std::fabs(v / yaw) : INFINITY;
    }
    {
        Rig rig(assist);
        for (int i = 0; i < 600 && rig.car().speed < kmh; ++i) rig.frame(false, kmh);
        for (int i = 0; i < 100; ++i) rig.frame(false, kmh);
        const nw::Transform& t = rig.car().transform();
        float h0 = heading(t);
        nw::Vec3 p0 = t.position(), f0 = t.forward();
        for (int i = 0; i < 10; ++i) {  // 0.2 s
            rig.frame(true, kmh);
            r.slip = std::fmax(r.slip, rig.slip());
        }
        float lastFast = 0;
        for (int i = 1; i <= 150; ++i) {
            rig.frame(false, kmh);
            r.slip = std::fmax(r.slip, rig.slip());
            if (rig.yawRate() > 2) lastFast = static_cast<float>(i) * kStep;
            if (i == 90) {
                nw::Vec3 d = t.position() - p0;
                r.sideways = std::fabs(d.x * f0.z - d.z * f0.x);
            }
        }
        r.yawAfter = lastFast;
        r.tapTurn = std::fabs(wrap(heading(t) - h0));
    }
    return r;
}

void table(bool assist) {
    std::printf("\nkey steering assist %s\n", assist ? "on (after)" : "off (before)");
    std::printf("%8s %12s %12s %14s %10s %14s\n", "km/h", "radius m", "tap turn °", "yaw after s",
                "slip °", "tap side m");
    for (float kmh : {30.0f, 55.0f, 67.0f, 90.0f, 120.0f}) {
        Row r = measure(assist, kmh);
        std::printf("%8.0f %12.1f %12.1f %14.2f %10.1f %14.2f\n", r.kmh, r.radius, r.tapTurn,
                    r.yawAfter, r.slip, r.sideways);
    }
}

// Heading change of a tap of `seconds` at `kmh`, once the car has settled (2 s after the
// release), and how much of it came after the release.
struct Tap {
    float turn = 0;
    float afterRelease = 0;
};

Tap tapOf(bool assist, float kmh, float seconds) {
    Rig rig(assist);
    for (int i = 0; i < 600 && rig.car().speed < kmh; ++i) rig.frame(false, kmh);
    for (int i = 0; i < 100; ++i) rig.frame(false, kmh);
    const nw::Transform& t = rig.car().transform();
    float h0 = heading(t);
    int n = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < n; ++i) rig.frame(true, kmh);
    float hRelease = heading(t);
    for (int i = 0; i < 100; ++i) rig.frame(false, kmh);
    return {std::fabs(wrap(heading(t) - h0)), std::fabs(wrap(heading(t) - hRelease))};
}

void taps(bool assist) {
    std::printf("\ntaps, assist %s: heading change in degrees (of it after the release)\n",
                assist ? "on" : "off");
    const float lengths[] = {0.15f, 0.25f, 0.4f, 0.6f, 1.5f};
    std::printf("%8s", "km/h");
    for (float l : lengths) std::printf(" %12.2fs", l);
    std::printf("\n");
    for (float kmh : {40.0f, 55.0f, 70.0f}) {
        std::printf("%8.0f", kmh);
        for (float l : lengths) {
            Tap tp = tapOf(assist, kmh, l);
            std::printf(" %6.1f (%4.1f)", tp.turn, tp.afterRelease);
        }
        std::printf("\n");
    }
}

}  // namespace

int main() {
    nw::Log::setEcho(false);
    std::printf(
        "Player car (1500 N m, 180 km/h) on flat ground, keys: Right held 3 s for the\n"
        "radius; a 0.2 s tap of Right for the rest (side = offset after 1.8 s).\n");
    table(false);
    table(true);
    taps(false);
    taps(true);
    return 0;
}
