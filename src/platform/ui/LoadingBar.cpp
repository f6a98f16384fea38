// Loading bar updates.
#include "platform/ui/LoadingBar.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"

namespace nw {

void LoadingBar::update() {
    // With no load handed to it, the bar follows whatever load is under way.
    if (!operation) operation = Engine::current().pendingAsyncLoad();
    if (!operation) return;
    float p = std::clamp(operation->isDone ? 1.0f : operation->progress, 0.0f, 1.0f);
    if (Image* img = fill.get()) {
        if (img->fillMethod == FillMethod::None) img->fillMethod = FillMethod::Horizontal;
        img->fillAmount = p;
    }
    if (Text* t = label.get())
        t->text = "Loading " + std::to_string(static_cast<int>(p * 100 + 0.5f)) + "%";
}

}  // namespace nw
