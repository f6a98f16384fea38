// A content folder for whole-mission tests: the shipped cars, screens, prefabs and worlds, and a
// level table whose career level 0 and open-mode level 20 run straight ahead from the origin.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace objects_test {

// Writes the folder under `folder` and returns it, for Engine::contentDir.
inline std::string straightLevelContent(const std::filesystem::path& folder, nlohmann::json content,
                                        int totalcheckpoint,
                                        nlohmann::json freeRide = nlohmann::json::array()) {
    using nlohmann::json;
    std::filesystem::create_directories(folder);
    std::filesystem::path data(NW_SOURCE_DATA_DIR);
    std::filesystem::copy_file(data / "vehicles.json", folder / "vehicles.json");
    for (const char* sub : {"screens", "prefabs", "worlds"})
        std::filesystem::copy(data / sub, folder / sub, std::filesystem::copy_options::recursive);
    json levels = json::array();
    for (int i : {0, 20})
        levels.push_back({{"index", i},
                          {"time", 60},
                          {"reward", 500},
                          {"start", {{"position", {0, 0.6, 0}}, {"yaw", 0}}}});
    levels[0]["content"] = std::move(content);
    levels[0]["path"] = "straight";
    levels[0]["totalcheckpoint"] = totalcheckpoint;
    json tables{{"levels", levels},
                {"freeRide", {{"content", std::move(freeRide)}, {"path", "straight"}}}};
    std::ofstream(folder / "levels.json") << tables.dump();
    return folder.string();
}

}  // namespace objects_test
