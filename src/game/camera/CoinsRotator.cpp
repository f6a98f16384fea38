// Coin spin.
#include "game/camera/CoinsRotator.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

// Clearing first keeps a second start from listing a child twice.
void CoinsRotator::start() {
    coins_.clear();
    for (size_t i = 0; i < transform().childCount(); ++i) coins_.emplace_back(transform().child(i));
}

void CoinsRotator::update() {
    // A 0.02 s frame turns each coin 2 degrees.
    float step = nw::Time::deltaTime() * 100;
    for (const auto& c : coins_)
        if (c) c->rotate({0, step, 0});
}

}  // namespace game
