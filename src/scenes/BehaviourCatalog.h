// Every behaviour kind that the screen files may name, with its wiring table.
#pragma once

#include "platform/core/BehaviourTypes.h"

namespace scenes {

const nw::BehaviourTypes& behaviourCatalog();

}  // namespace scenes
