// Prefabs as data: each file in a content folder's prefabs/ holds one object tree (its
// meshes, materials, colliders, bodies, sounds, lights, effects and behaviours, wired),
// read by the object loader (ObjectBuild.h). A file is read and checked on first use and
// kept; placing a prefab builds a fresh copy of its tree. Problems are logged in one line
// naming the file, the object and the field, and the rest is built: a prefab that cannot be
// read at all places nothing (or, for a template run later, an empty object of its name).
//
// A prefab file: {"materials": {"name": {...}}, "objects": [one element]}. The element keys
// are listed in ObjectBuild.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/BehaviourTypes.h"
#include "platform/core/Scene.h"
#include "platform/math/Math.h"

namespace nw {

class Prefabs {
public:
    // `folder` holds <name>.json files; `types` are the behaviour kinds they may name.
    Prefabs(std::string folder, const BehaviourTypes& types);
    ~Prefabs();
    Prefabs(const Prefabs&) = delete;
    Prefabs& operator=(const Prefabs&) = delete;

    // Whether `name` is a prefab that can be built (read, parsed, with one root object).
    bool has(const std::string& name);
    // A fresh copy under `parent`, its root at the world pose given (the file's own root pose
    // is taken relative to it); null when the prefab cannot be built.
    GameObject* place(Scene& s, const std::string& name, GameObject* parent, Vec3 position,
                      Quat rotation);
    // A template that builds the prefab where instantiate() puts it; it stays usable after
    // this library is gone. Empty when the prefab cannot be built.
    Template templateFor(const std::string& name);
    // Every prefab name in the folder, sorted.
    std::vector<std::string> names() const;
    // Problems logged so far.
    int errors() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace nw
