// The prop types a level file may name, each with the builder that places it on the
// route. The level reader checks types against it, so an unknown one is caught there.
#pragma once

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/DataFiles.h"
#include "scenes/MissionProps.h"
#include "scenes/RoutePlacer.h"

namespace scenes {

// What the builders of one level share while its props are built in order.
struct PropBuild {
    nw::Scene& s;
    nw::GameObject& root;
    props::Kit& kit;
    const RoutePlacer& route;
    nw::GameObject* lastRival = nullptr;  // the one a later "finale" escorts
};

// The prop's root object, or null when it lacks what it needs (a finale with no rival).
using PropBuilder = nw::GameObject* (*)(PropBuild& b, const ContentItem& item);

// Null for a type no level may name.
PropBuilder propBuilder(std::string_view type);
inline bool isPropType(std::string_view type) {
    return propBuilder(type) != nullptr;
}

}  // namespace scenes
