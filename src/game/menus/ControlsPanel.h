// The settings' Controls panel: a row for each driving and menu action with its two keys and
// its pad button.
// Clicking a key waits for the next key pressed and binds it there (Escape keeps the old
// one); a key another action of the same kind holds is moved only once the player agrees.
// DEFAULTS puts the game's keys back. Every change is saved at once and holds from there.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/input/Bindings.h"
#include "platform/ui/Text.h"

namespace game {

class ControlsPanel final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    // "Press a key for ..." while waiting; what the panel says otherwise.
    nw::Ref<nw::Text> hint;
    // The question when the key is another action's, and its text.
    nw::Ref<nw::GameObject> askPanel;
    nw::Ref<nw::Text> askText;

    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Buttons: the first or second key of action `action` (its number in nw::Action).
    void Pick0(int action);
    void Pick1(int action);
    void Pick2(int action);  // its pad button
    // The next pad axis for steering (0), throttle (1) or brake (2).
    void NextAxis(int which);
    void Move();     // yes: take the key from the other action
    void KeepOld();  // no
    void Defaults();

    bool waiting() const { return picking_.has_value() && !asking_; }

private:
    struct Pick {
        nw::Action action;
        int slot;
    };
    void pick(int action, int slot);
    void bind(nw::Key k);
    void finish();
    void show();

    std::optional<Pick> picking_;
    long from_ = 0;  // the first frame a key counts: not the one that clicked
    bool asking_ = false;
    nw::Key pending_ = nw::Key::None;
};

}  // namespace game
