// The roads a scene's navigation follows where no navigation mesh is baked (the browser
// build): the scene that builds a world puts one on the world's root. The desktop's agents
// walk the baked mesh and leave it unread.
#pragma once

#include <memory>
#include <utility>

#include "platform/core/Component.h"
#include "platform/nav/RoadGraph.h"

namespace nw {

class RoadNetwork final : public Component {
public:
    explicit RoadNetwork(std::shared_ptr<const RoadGraph> g) : graph(std::move(g)) {}
    std::shared_ptr<const RoadGraph> graph;
};

}  // namespace nw
