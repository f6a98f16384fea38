// The prefab library: files read once, checked for their shape, and kept with the meshes
// and shared materials their builds make; the parsed files are kept across libraries too.
#include "platform/data/Prefabs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectBuild.h"
#include "platform/system/FileIo.h"

namespace nw {

using objects::json;
using objects::ObjectFile;

namespace {

// A prefab is a few kilobytes; anything far larger is not one of ours.
constexpr size_t kMaxPrefabBytes = 1u << 20;
const std::set<std::string> kFileKeys = {"materials", "objects"};

// Names are plain: no path can be reached through one.
bool plainName(const std::string& n) {
    return !n.empty() && n.size() <= 64 && std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace

struct Prefabs::Impl : objects::KeptParts, std::enable_shared_from_this<Prefabs::Impl> {
    Impl(std::string f, const BehaviourTypes& t) : folder(std::move(f)), types(t) {
        problems.log = [](const std::string& line) { Log::error(line); };
    }

    std::string folder;
    const BehaviourTypes& types;
    data::Issues problems;
    struct Entry {
        std::shared_ptr<const ObjectFile> file;
        std::string why;  // when there is no file
        bool reported = false;
    };
    std::map<std::string, Entry> files;

    std::shared_ptr<const ObjectFile> read(const std::string& name, std::string& why);

    Entry& entry(const std::string& name) {
        auto it = files.find(name);
        if (it != files.end()) return it->second;
        Entry e;
        e.file = read(name, e.why);
        return files[name] = std::move(e);
    }

    std::shared_ptr<const ObjectFile> file(const std::string& name, std::string& why) override {
        Entry& e = entry(name);
        why = e.why;
        return e.file;
    }

    Template templateFor(const std::string& name, std::string& why) override {
        if (!file(name, why)) return {};
        std::shared_ptr<Impl> self = shared_from_this();
        return [self, name](Scene& s) -> GameObject& {
            std::string unused;
            auto f = self->file(name, unused);
            objects::ObjectBuilder b(s, self->types, *self);
            GameObject* root = f ? b.build(*f, nullptr) : nullptr;
            return root ? *root : s.create(name);
        };
    }

    data::Issues& issues() override { return problems; }
};

namespace {

// A prefab file's bytes and what they make: the checked tree, or why there is none, and the
// problems reported on the way.
struct ReadPrefab {
    std::string text;
    std::shared_ptr<const ObjectFile> file;
    std::string why;
    std::vector<std::string> problems;
};

ReadPrefab parsePrefab(std::string text, const std::string& label) {
    ReadPrefab r;
    r.text = std::move(text);
    json j;
    std::string why;
    if (!parseJson(r.text, j, &why)) {
        r.why = label + ": " + why;
        return r;
    }
    const json* list = data::member(j, "objects");
    if (!list || !list->is_array() || list->size() != 1 || !(*list)[0].is_object()) {
        r.why = label + ": field 'objects' is not a list of one object";
        return r;
    }
    auto f = std::make_shared<ObjectFile>();
    f->label = label;
    for (const auto& [k, v] : j.items())
        if (!kFileKeys.count(k))
            r.problems.push_back(label + ": unknown key \"" + k + "\"; ignored");
    if (const json* mats = data::member(j, "materials")) {
        if (mats->is_object())
            for (const auto& [k, v] : mats->items()) {
                if (v.is_object())
                    f->materials[k] = v;
                else
                    r.problems.push_back(label + ": material '" + k +
                                         "' is not an object; skipped");
            }
        else
            r.problems.push_back(label + ": field 'materials' is not an object; ignored");
    }
    f->root = (*list)[0];
    r.file = std::move(f);
    return r;
}

// Files parsed before, by path, for the life of the process: the mission scene is built
// afresh on every Next and Restart from the same prefab files, and parsing them again is
// most of what placing their props costs. An entry serves only while the file's bytes are
// the ones it was made from, so an edited file is read anew; a run reads one content
// folder, so the bound is only against a caller that reads folder after folder.
const ReadPrefab& cachedPrefab(const std::string& path, std::string text,
                               const std::string& label) {
    static std::map<std::string, ReadPrefab> cache;
    constexpr size_t kMaxCached = 512;
    auto it = cache.find(path);
    if (it != cache.end() && it->second.text == text) return it->second;
    if (it == cache.end() && cache.size() >= kMaxCached) cache.clear();
    return cache[path] = parsePrefab(std::move(text), label);
}

}  // namespace

std::shared_ptr<const ObjectFile> Prefabs::Impl::read(const std::string& name, std::string& why) {
    const std::string label = "prefabs/" + name + ".json";
    if (!plainName(name)) {
        why = "prefab '" + name + "' is not a plain name";
        return nullptr;
    }
    const std::filesystem::path path = std::filesystem::path(folder) / (name + ".json");
    std::string whyNot;
    auto text = readBoundedFile(path.string(), kMaxPrefabBytes, &whyNot);
    if (!text) {
        why = label + (whyNot == "not found" ? ": no such prefab" : ": " + whyNot);
        return nullptr;
    }
    const ReadPrefab& r = cachedPrefab(path.string(), std::move(*text), label);
    for (const std::string& line : r.problems) problems.report(line);
    why = r.why;
    return r.file;
}

Prefabs::Prefabs(std::string folder, const BehaviourTypes& types)
    : impl_(std::make_shared<Impl>(std::move(folder), types)) {}
Prefabs::~Prefabs() = default;

bool Prefabs::has(const std::string& name) {
    return impl_->entry(name).file != nullptr;
}

GameObject* Prefabs::place(Scene& s, const std::string& name, GameObject* parent, Vec3 position,
                           Quat rotation) {
    Impl::Entry& e = impl_->entry(name);
    if (!e.file) {
        // Once per file: a level may place the same broken prefab many times.
        if (!e.reported) impl_->problems.report(e.why + "; nothing built");
        e.reported = true;
        return nullptr;
    }
    auto f = e.file;
    objects::ObjectBuilder b(s, impl_->types, *impl_);
    GameObject* root = b.build(*f, parent);
    if (!root) return nullptr;
    // The file's root pose is relative to the place it is put.
    Transform& t = root->transform();
    const Vec3 local = t.localPosition();
    const Quat turn = t.localRotation();
    t.setPosition(position + rotation * local);
    t.setRotation(rotation * turn);
    return root;
}

Template Prefabs::templateFor(const std::string& name) {
    std::string why;
    Template t = impl_->templateFor(name, why);
    if (!t) impl_->problems.report(why + "; no template");
    return t;
}

std::vector<std::string> Prefabs::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(impl_->folder, ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

int Prefabs::errors() const {
    return impl_->problems.count;
}

}  // namespace nw
