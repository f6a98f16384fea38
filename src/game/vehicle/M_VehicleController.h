// The player's lap-race car: arrow and A/D keys and the on-screen steering calls become
// the arcade car's steering, the pedal calls its acceleration requests; T toggles slow
// motion, and the saved coin total shows when the car is set up.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace nw {
class ArcadeCar;
class ParticleSystem;
}  // namespace nw

namespace game {

class M_VehicleController final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::ArcadeCar> vehicleControl;
    nw::Ref<nw::ParticleSystem> psNitro;  // played and stopped by VehicleCamera
    nw::Ref<nw::ParticleSystem> coinParticle;
    int coins = 0;
    float currentSteerInputUser = 0.5f;
    float steerInputUser = 0;

    void CarSteer(float amount);
    void CarAccelForward(float amount);
    void CarAccelBack(float amount);
    void DisbaleLapTextAnim();

    void start() override;
    void update() override;
    void onTriggerExit(nw::Collider& other) override;
    void onDisable() override;
};

}  // namespace game
