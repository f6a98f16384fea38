// Particles: camera-facing quads emitted continuously (rateOverTime) and in bursts,
// flying out in a cone along the object's forward axis, fading over their lifetime.
// Sparks, coin bursts, nitro flames, fire and splashes are settings of this one type.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace nw {

class ParticleSystem final : public Behaviour {
public:
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 10;
    };
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1;       // one cycle
    float rateOverTime = 10;  // particles a second
    std::vector<Burst> bursts;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.3f;
    float endSizeFactor = 1;
    Color startColor = Color::white();
    float gravity = 0;       // metres per second squared, downward
    float spreadAngle = 25;  // cone half angle in degrees
    int maxParticles = 500;
    bool additive = false;  // the default material adds its light: sparks, sparkles
    MaterialPtr material;   // default: an unlit soft disc that takes the particle colour

    void play();
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void awake() override;
    void update() override;
    // World-space quads facing the camera, for the renderer.
    const Mesh& buildMesh(Vec3 eye, Quat cameraRotation);
    const Material& drawMaterial();

private:
    struct Particle {
        Vec3 position, velocity;
        float age, lifetime;
    };
    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float cycleTime_ = 0, emitCarry_ = 0;
    uint32_t seed_ = 12345;
    Mesh mesh_{"particles"};
    Vec3 lastOrigin_;  // where the emitter was at the end of the last update
    bool haveLast_ = false;
    float random01();
    void emitAlong(int count, Vec3 from, Vec3 to, float dt);
};

}  // namespace nw
