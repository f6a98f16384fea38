// The scene dump: every object of the loaded scenes as JSON, for tests and tools that check
// what a run left behind.
//
// {"scene": {"name", "buildIndex"}, "frame", "time" (scaled), "unscaledTime",
//  "objects": [{"path": "Root/Child", "scene", "active" (in hierarchy), "tag",
//               "position": [x, y, z] (world), and when present "text" (Text),
//               "fill" (Image fill amount), "interactable" (Button), "rect" (an interface
//               element's [x, y, width, height] in the 1280x720 layout, top-left origin)}]}
// Objects of the persistent scene come first, then the active scene's, each in creation
// order.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace nw {
class Engine;
class GameObject;
}  // namespace nw

namespace nw::app {

std::string objectPath(const GameObject& obj);
nlohmann::json dumpScenes(Engine& engine);
// False (with the reason in `error`) when the file cannot be written.
bool writeSceneDump(Engine& engine, const std::string& path, std::string& error);

}  // namespace nw::app
