// The scenes: the registry of builders by build index and name, the running scene and the
// persistent one, loads that replace the running scene at the start of a frame (now or
// after a few frames), and moving hierarchies between scenes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace nw {

class Lifecycle;
class SystemList;

struct AsyncLoad {
    float progress = 0;  // 0 to 1
    bool isDone = false;
};

class SceneManager {
public:
    SceneManager(Lifecycle& lifecycle, SystemList& systems);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    void loadScene(int buildIndex);
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex, int frames);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name, int frames);
    std::shared_ptr<AsyncLoad> pendingAsyncLoad() const {
        return asyncLoads_.empty() ? nullptr : asyncLoads_.back().op;
    }
    bool hasScene(int buildIndex) const { return findEntry(buildIndex) != nullptr; }
    int sceneCount() const { return static_cast<int>(registry_.size()); }
    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }

    // Advances the loads in progress and, if one is due, replaces the running scene.
    void completeLoad();
    // Replaces the running scene by what `builder` makes, now.
    Scene& buildScene(const std::string& name, const SceneBuilder& builder);
    void moveToPersistent(GameObject& obj);
    void moveSubtree(GameObject& root, Scene& to);
    // Unloads the running scene and then the persistent one, for the engine's end.
    void unloadAll();

private:
    struct SceneEntry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    struct AsyncPending {
        int index;
        int framesLeft;
        int framesTotal;
        std::shared_ptr<AsyncLoad> op;
    };
    const SceneEntry* findEntry(int index) const;
    const SceneEntry* findEntry(const std::string& name) const;
    void buildInto(Scene& scene, SceneBuilder builder);
    void unload(Scene& scene);

    Lifecycle& lifecycle_;
    SystemList& systems_;
    std::vector<SceneEntry> registry_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    // Build indexes, not entries: registering scenes may move the entries.
    std::optional<int> pendingLoad_;
    std::vector<AsyncPending> asyncLoads_;
};

}  // namespace nw
