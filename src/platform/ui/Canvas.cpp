// Canvas scaling and the element walk.
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace nw {

CanvasTransform CanvasTransform::fit(float w, float h) {
    CanvasTransform t;
    t.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    if (t.scale <= 0) t.scale = 1;
    t.offsetX = (w - kReferenceWidth * t.scale) * 0.5f;
    t.offsetY = (h - kReferenceHeight * t.scale) * 0.5f;
    return t;
}

namespace {
using Visit = std::function<void(GameObject&, UiRect&, bool)>;
using Keep = std::function<bool(const GameObject&)>;

void walk(GameObject& obj, const Keep* stillDrawn, bool leaving, const Visit& fn) {
    if (obj.destroyPending()) return;
    if (leaving || !obj.activeInHierarchy()) {
        // Hidden: only what the drawing still holds on screen, and only while it does.
        if (!stillDrawn || !(*stillDrawn)(obj)) return;
        leaving = true;
    }
    // A zero scale hides an element and everything under it, as it would in a 3D view
    // (a message can be kept ready at scale 0 and grown into view).
    Vec3 scale = obj.transform().localScale();
    if (scale.x == 0 || scale.y == 0) return;
    if (auto* r = obj.getComponent<UiRect>(); r && r->enabled()) fn(obj, *r, leaving);
    // Copy: a callback never changes the hierarchy, but stay safe if one does.
    auto children = obj.transform().children();
    for (Transform* c : children) walk(c->gameObject(), stillDrawn, leaving, fn);
}

void walkAll(Engine& engine, const Keep* stillDrawn, const Visit& fn) {
    for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
        for (GameObject* root : s->rootObjects()) walk(*root, stillDrawn, false, fn);
}
}  // namespace

void forEachUiElement(Engine& engine, const std::function<void(GameObject&, UiRect&)>& fn) {
    walkAll(engine, nullptr, [&](GameObject& o, UiRect& r, bool) { fn(o, r); });
}

void forEachDrawnUiElement(Engine& engine, const Keep& stillDrawn, const Visit& fn) {
    walkAll(engine, &stillDrawn, fn);
}

GameObject* uiElementAt(Engine& engine, Vec2 reference) {
    GameObject* hit = nullptr;
    forEachUiElement(engine, [&](GameObject& obj, UiRect& rect) {
        auto* img = obj.getComponent<Image>();
        auto* btn = obj.getComponent<Button>();
        bool target = (img && img->enabled()) || (btn && btn->enabled());
        if (target && rect.screenRect().contains(reference)) hit = &obj;
    });
    return hit;
}

}  // namespace nw
