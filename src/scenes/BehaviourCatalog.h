// Every behaviour kind that the screen and prefab files may name, with its wiring table.
#pragma once

#include "platform/core/BehaviourTypes.h"

namespace scenes {

const nw::BehaviourTypes& behaviourCatalog();

}  // namespace scenes
