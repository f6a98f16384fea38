// A marker for thrown and fired objects; it does nothing by itself.
#pragma once

#include "platform/core/Component.h"

namespace game {

class Projectile final : public nw::Behaviour {};

}  // namespace game
