// The screen loader's entry points: files read and parsed, built, then wired together.
#include "platform/ui/ScreenLoader.h"

#include "platform/core/Log.h"
#include "platform/data/JsonText.h"
#include "platform/system/FileIo.h"
#include "platform/ui/ScreenBuild.h"

namespace nw {

using screen::json;
using screen::Loader;

namespace {
// The largest screen we ship is a few tens of kilobytes.
constexpr size_t kMaxScreenBytes = 4u << 20;
}  // namespace

struct ScreenLoad::Impl {
    Impl(Scene& s, const BehaviourTypes& t) : loader(s, t) {}
    Loader loader;
    bool allRead = true;
};

ScreenLoad::ScreenLoad(Scene& scene, const BehaviourTypes& types)
    : impl_(std::make_unique<Impl>(scene, types)) {}
ScreenLoad::~ScreenLoad() = default;

void ScreenLoad::addText(const std::string& text, const std::string& label, GameObject* parent) {
    json root;
    std::string why;
    if (!parseJson(text, root, &why)) {
        impl_->loader.fail(label, " is " + why + "; nothing built from it");
        impl_->allRead = false;
        return;
    }
    impl_->loader.build(root, label, parent);
}

void ScreenLoad::add(const std::string& path, GameObject* parent) {
    std::string label = path.substr(path.find_last_of('/') + 1);
    std::string why;
    auto text = readBoundedFile(path, kMaxScreenBytes, &why);
    if (!text) {
        impl_->loader.fail(label,
                           (why == "not found" ? " " : " is ") + why + "; nothing built from it");
        impl_->allRead = false;
        return;
    }
    addText(*text, label, parent);
}

ScreenResult ScreenLoad::finish() {
    impl_->loader.finish();
    return {impl_->allRead, impl_->loader.errors()};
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
