// The screen loader's entry points: files read and parsed, built by the object loader with
// the interface keys, then wired together.
#include "platform/ui/ScreenLoader.h"

#include "platform/core/Log.h"
#include "platform/data/JsonText.h"
#include "platform/system/FileIo.h"
#include "platform/ui/ScreenBuild.h"

namespace nw {

using screen::json;

namespace {
// The largest screen we ship is a few tens of kilobytes.
constexpr size_t kMaxScreenBytes = 4u << 20;
}  // namespace

// Screens place no prefab files; their meshes and materials are their own.
struct ScreenLoad::Impl : objects::KeptParts {
    Impl(Scene& s, const BehaviourTypes& t)
        : types(t),
          keys(s, problems),
          builder(s, t, *this, {.wireAll = true, .searchScene = true, .fullPaths = true}, &keys) {
        // This runs after the members are built, so the log sink is not yet set while the keys and
        // the builder are constructed.
        problems.log = [](const std::string& line) { Log::error(line); };
    }

    std::shared_ptr<const objects::ObjectFile> file(const std::string& name,
                                                    std::string& why) override {
        // Every name is refused: null stands for the missing file, and the reason goes back
        // through why.
        why = "screens place no prefab files ('" + name + "')";
        return nullptr;
    }
    Template templateFor(const std::string& name, std::string& why) override {
        // Called only for the message it leaves in why; its result is null, so an empty template
        // goes back.
        file(name, why);
        return {};
    }
    data::Issues& issues() override { return problems; }

    const BehaviourTypes& types;
    data::Issues problems;
    // Members are built in the order they are declared, so problems must stay above keys, which
    // takes it in its constructor, and keys above builder, which takes its address.
    screen::ScreenKeys keys;
    objects::ObjectBuilder builder;
    // Cleared when a file cannot be read or parsed, and never set again, so one bad file marks the
    // whole load.
    bool allRead = true;
};

ScreenLoad::ScreenLoad(Scene& scene, const BehaviourTypes& types)
    : impl_(std::make_unique<Impl>(scene, types)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
ScreenLoad::~ScreenLoad() = default;

void ScreenLoad::addText(const std::string& text, const std::string& label, GameObject* parent) {
    json root;
    std::string why;
    if (!parseJson(text, root, &why)) {
        impl_->problems.report("screen " + label + " is " + why + "; nothing built from it");
        impl_->allRead = false;
        return;
    }
    objects::ObjectFile file;
    file.label = "screen " + label;
    const json* list = data::member(root, "objects");
    // allRead stays true here, since the text did parse; only the reported problem shows that
    // nothing was built.
    if (!list || !list->is_array()) {
        impl_->problems.report(file.label + ": the file has no \"objects\" list");
        return;
    }
    // root and file are locals that end with this call, so nothing may point into them by the time
    // finish() runs.
    impl_->builder.add(*list, file, parent);
}

void ScreenLoad::add(const std::string& path, GameObject* parent) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the label.
    std::string label = path.substr(path.find_last_of('/') + 1);
    std::string why;
    auto text = readBoundedFile(path, kMaxScreenBytes, &why);
    if (!text) {
        impl_->problems.report("screen " + label + (why == "not found" ? " " : " is ") + why +
                               "; nothing built from it");
        impl_->allRead = false;
        return;
    }
    addText(*text, label, parent);
}

ScreenResult ScreenLoad::finish() {
    // The builder finishes first because bind() asks it for the behaviours that clicks call. The
    // problem count is read last, so it includes the clicks that failed to bind.
    impl_->builder.finish();
    impl_->keys.bind(impl_->types, impl_->builder);
    return {impl_->allRead, impl_->problems.count};
}

ScreenResult loadScreenText(Scene& scene, const std::string& text, const std::string& label,
                            const BehaviourTypes& types, GameObject* parent) {
    ScreenLoad load(scene, types);
    load.addText(text, label, parent);
    return load.finish();
}

ScreenResult loadScreen(Scene& scene, const std::string& path, const BehaviourTypes& types,
                        GameObject* parent) {
    ScreenLoad load(scene, types);
    load.add(path, parent);
    return load.finish();
}

}  // namespace nw
