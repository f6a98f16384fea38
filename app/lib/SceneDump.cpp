// Building and writing the scene dump.
#include "SceneDump.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/system/FileIo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace nw::app {
namespace {

// Turns the objects of two scenes into JSON entries and gathers them, with the engine's frame
// count and clocks, into one document. dumpScenes() builds it in memory by having addScene()
// append to one shared array, so the order of those two calls is the order in the output.
// writeSceneDump() then turns the document into indented text and writes it to a file.
nlohmann::json objectEntry(const GameObject& obj) {
    Vec3 p = obj.transform().position();
    nlohmann::json j = {{"path", objectPath(obj)},
                        {"scene", obj.scene().name()},
                        {"active", obj.activeInHierarchy()},
                        {"tag", obj.tag()},
                        {"position", {p.x, p.y, p.z}}};
    if (auto* t = obj.getComponent<Text>()) j["text"] = t->text;
    if (auto* i = obj.getComponent<Image>()) j["fill"] = i->fillAmount;
    if (auto* b = obj.getComponent<Button>()) j["interactable"] = b->interactable;
    if (auto* r = obj.getComponent<UiRect>()) {
        Rect s = r->screenRect();
        j["rect"] = {s.x, s.y, s.width, s.height};
    }
    return j;
}

void addScene(const Scene& scene, nlohmann::json& out) {
    // Objects moved into a scene later (dontDestroyOnLoad) are appended; sort them back.
    std::vector<const GameObject*> objs;
    for (const auto& o : scene.objects()) objs.push_back(o.get());
    // Sorts borrowed pointers, so the scene's own object list keeps its order.
    std::sort(objs.begin(), objs.end(), [](const GameObject* a, const GameObject* b) {
        return a->creationSeq() < b->creationSeq();
    });
    for (const GameObject* o : objs) out.push_back(objectEntry(*o));
}

}  // namespace

std::string objectPath(const GameObject& obj) {
    std::string path = obj.name();
    // Climbs to the root, putting each parent's name in front: "Child" becomes "Root/Child".
    // Siblings that share a name also share a path.
    for (Transform* t = obj.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

nlohmann::json dumpScenes(Engine& engine) {
    nlohmann::json objects = nlohmann::json::array();
    addScene(engine.persistentScene(), objects);
    addScene(engine.activeScene(), objects);
    // Lists of string-first pairs become JSON objects; a list of plain numbers, such as a
    // position, becomes an array.
    return {{"scene",
             {{"name", engine.activeScene().name()},
              {"buildIndex", engine.activeScene().buildIndex()}}},
            {"frame", engine.frameCount()},
            {"time", engine.time()},
            {"unscaledTime", engine.unscaledTime()},
            {"qualityLevel", engine.qualityLevel},
            {"objects", std::move(objects)}};
}

bool writeSceneDump(Engine& engine, const std::string& path, std::string& error) {
    // Labels may hold broken UTF-8 from outside data; replace it rather than fail the dump.
    const std::string text =
        dumpScenes(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    std::string why;
    // The text is complete before the file is touched, and error is set only on failure.
    if (!writeWholeFile(path, text, &why)) {
        error = "cannot write the scene dump to " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace nw::app
