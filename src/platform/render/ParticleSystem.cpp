// Particle emission, motion and the per-frame quad mesh.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace nw {

// Runs a particle emitter: play() starts a cycle, update() moves the particles, drops expired ones
// and then adds new ones, and buildMesh() turns those alive into quads. Rate and burst emission
// both end in emitAlong(), which stops at maxParticles. emitting_ tells whether new particles
// come; playing_ outlasts it until the particles are gone. Randomness comes from seed_, whose top
// 24 bits, which a float holds exactly, give a value from 0 up to but excluding 1.
float ParticleSystem::random01() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::awake() {
    // Mixed in before play(), since a burst at time 0 already draws random numbers.
    seed_ ^= static_cast<uint32_t>(creationSeq() * 2654435761u);
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    // A second play() while emitting must not restart the cycle or repeat its opening bursts.
    // Those at time 0 fire here because update() takes only times above 0.
    if (!emitting_) {
        cycleTime_ = 0;
        emitCarry_ = 0;
        for (const Burst& b : bursts)
            if (b.time <= 0) emit(b.count);
    }
    playing_ = emitting_ = true;
}

void ParticleSystem::stop(bool clearAll) {
    emitting_ = false;
    if (clearAll) particles_.clear();
    // Without clearAll the live particles fly on, and update() ends playing_ once the last has
    // expired.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::emit(int count) {
    Vec3 here = transform().position();
    emitAlong(count, here, here, 0);
}

// Particles spread evenly over the way the emitter came this frame, each as old as the
// time since it passed there, so a fast emitter leaves a streak rather than a row of clumps.
void ParticleSystem::emitAlong(int count, Vec3 from, Vec3 to, float dt) {
    Quat rot = transform().rotation();
    // The clamp stops short of 90 degrees, where the tangent has no finite value.
    float spread = std::tan(std::clamp(spreadAngle, 0.0f, 89.0f) * kDeg2Rad);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float f = static_cast<float>(i + 1) / static_cast<float>(count);
        // The square root spreads directions evenly over the cone's disc; a plain random radius
        // would crowd them round the axis.
        float a = random01() * 2 * kPi, r = std::sqrt(random01()) * spread;
        Vec3 dir = rot * Vec3{std::cos(a) * r, std::sin(a) * r, 1}.normalized();
        // With count 4, f runs 0.25, 0.5, 0.75, 1, so the ages are 0.75, 0.5, 0.25 and 0 of dt.
        float age = (1 - f) * dt;
        // The lifetime floor keeps buildMesh() from dividing an age by zero.
        particles_.push_back({from + (to - from) * f + dir * (startSpeed * age), dir * startSpeed,
                              age, std::max(0.01f, startLifetime)});
    }
}

void ParticleSystem::update() {
    float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under maxParticles are free again this
    // frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        float before = cycleTime_;
        cycleTime_ += dt;
        for (const Burst& b : bursts)
            if (b.time > 0 && b.time > before && b.time <= cycleTime_) emit(b.count);
        // The fraction of a particle left over is carried on: at rate 10 and dt 0.25 the sum is
        // 2.5, so 2 are emitted, and the next frame's 3.0 gives 3.
        emitCarry_ += rateOverTime * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Vec3 here = transform().position();
        emitAlong(n, haveLast_ ? lastOrigin_ : here, here, dt);
        if (cycleTime_ >= duration) {
            if (loop) {
                // Keeps the overshoot: with duration 1, a time of 1.25 becomes 0.25, and bursts
                // due by then fire now, as the next update looks only past it. The floor avoids
                // fmod by zero.
                cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
                for (const Burst& b : bursts)
                    if (b.time <= cycleTime_) emit(b.count);
            } else {
                emitting_ = false;
            }
        }
    }
    // Recorded even while not emitting, so a later play() draws no streak from where emission last
    // stopped.
    lastOrigin_ = transform().position();
    haveLast_ = true;
    if (!emitting_ && particles_.empty()) playing_ = false;
}

const Material& ParticleSystem::drawMaterial() {
    // additive is read only here, when the default is made; a material set by the caller is
    // returned as it is.
    if (!material) {
        material = std::make_shared<Material>("particle");
        material->texture = "circle";
        material->transparent = true;
        material->unlit = true;
        material->additive = additive;
    }
    return *material;
}

const Mesh& ParticleSystem::buildMesh(Vec3 /*eye*/, Quat cameraRotation) {
    mesh_.vertices.clear();
    mesh_.normals.clear();
    mesh_.colors.clear();
    mesh_.uv.clear();
    mesh_.triangles.clear();
    // All quads share the camera's axes and one normal, so the eye position is not needed.
    Vec3 right = cameraRotation * Vec3::right(), up = cameraRotation * Vec3::up();
    Vec3 facing = cameraRotation * Vec3::back();
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        // With startSize 0.3 and endSizeFactor 2, half is 0.15 at birth and 0.225 at mid-life.
        float half = startSize * (1 + (endSizeFactor - 1) * t) * 0.5f;
        Color c = startColor;
        c.a *= 1 - t;
        int base = static_cast<int>(mesh_.vertices.size());
        Vec3 r = right * half, u = up * half;
        mesh_.vertices.insert(mesh_.vertices.end(), {p.position - r - u, p.position + r - u,
                                                     p.position + r + u, p.position - r + u});
        mesh_.uv.insert(mesh_.uv.end(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
        for (int k = 0; k < 4; ++k) {
            mesh_.normals.push_back(facing);
            mesh_.colors.push_back(c);
        }
        mesh_.triangles.insert(mesh_.triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_.markChanged();
    // The mesh is reused, so the next call overwrites what this reference shows.
    return mesh_;
}

}  // namespace nw
