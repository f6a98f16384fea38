// The prop types a level file may name: a prefab file of that name under data/prefabs/, or
// one of the few built in code along the route. The level reader checks
// types against it, so an unknown one is caught there.
#pragma once

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/DataFiles.h"
#include "scenes/MissionProps.h"
#include "scenes/RaceTrack.h"
#include "scenes/RoutePlacer.h"

namespace scenes {

// What the builders of one level share while its props are built in order.
struct PropBuild {
    nw::Scene& s;
    nw::GameObject& root;
    props::Kit& kit;
    const RoutePlacer& route;
    nw::GameObject* lastRival = nullptr;  // the one a later "finale" escorts
    const RaceTrack* track = nullptr;     // a race level's, for its grid
};

// The prop's root object, or null when it lacks what it needs (a finale with no rival).
using PropBuilder = nw::GameObject* (*)(PropBuild& b, const ContentItem& item);

// The code-built types; null for any other (a prefab, or unknown).
PropBuilder codeProp(std::string_view type);
// A code-built type, or a prefab file in the content folder.
bool isPropType(std::string_view type);
// The prop's root, built by code or from its prefab file; null (the file's problems
// logged) when it cannot be built.
nw::GameObject* buildProp(PropBuild& b, const ContentItem& item);

}  // namespace scenes
