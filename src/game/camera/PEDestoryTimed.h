// A marker for short-lived effects that something else removes; it does nothing by itself.
#pragma once

#include "platform/core/Component.h"

namespace game {

class PEDestoryTimed final : public nw::Behaviour {};

}  // namespace game
