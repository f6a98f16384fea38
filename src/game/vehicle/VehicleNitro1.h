// The mission car's nitro: while the nitro button (or, away from phones, the N key) is
// held the car is pushed forward and the bar drains; free ride refills the bar, nitro
// pickups fill it, and the main camera widens and the afterburners burn during a boost.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/input/Bindings.h"
#include "platform/ui/Image.h"

namespace nw {
class PedalButton;
class Rigidbody;
}  // namespace nw

namespace game {

class VehicleNitro1 final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    enum class Mode : int { Acceleration = 0, Impulse = 1 };

    Mode mode = Mode::Acceleration;
    float value = 10;
    float startLook = 60;
    float EndLook = 80;
    // One flag for every instance: the button is held.
    static bool NitroClicked;
    nw::Ref<nw::Image> nitrobar;
    nw::Ref<nw::GameObject> Car1AfterBurner1, Car1AfterBurner2;
    nw::Ref<nw::GameObject> reactivenitro;
    nw::Ref<nw::GameObject> nitroparticles;
    float nitroresttime = 0;
    bool isNitro = false;
    nw::Action key = nw::Action::Nitro;  // N unless rebound
    // The nitro button's pedal: its presses and releases are the button's down and up
    // operations, and on a desktop holding it counts as holding the key.
    nw::Ref<nw::PedalButton> nitroButton;

    void NitroButtonClickedDown1();
    void NitroButtonClickedUp1();
    void Reactive();

    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(nw::Collider& other) override;

private:
    void refill(float dt);
    void boost(float dt);
    bool barEmpty() const;
    nw::Ref<nw::Rigidbody> body_;
    bool buttonWasPressed_ = false;
};

}  // namespace game
