// Any collider of the player's car counts; scrapes below the impact speed do not.
#include "game/racing/EnemyRam.h"

#include "game/racing/enemyhealth.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

void EnemyRam::onCollisionEnter(const nw::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return;
    if (collision.relativeVelocity.magnitude() < minImpact) return;
    auto* health = getComponent<enemyhealth>();
    if (!health || health->die) return;
    if (++hits < hitsToWreck) return;
    health->Dead();
    health->win();
}

}  // namespace game
