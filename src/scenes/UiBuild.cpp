// Interface content builders.
#include "scenes/UiBuild.h"

#include "game/progress/SoundManager.h"

namespace scenes::ui {

// A fully transparent colour adds no Image, so code that looks for one on a clear panel must allow
// for its absence. The active state is set last, once the components are on.
nw::GameObject& panel(nw::Scene& s, nw::GameObject* parent, const std::string& name, nw::Rect rect,
                      nw::Color color, bool active) {
    nw::GameObject& o = s.create(name, parent);
    o.addComponent<nw::UiRect>().rect = rect;
    if (color.a > 0) o.addComponent<nw::Image>().color = color;
    o.setActive(active);
    return o;
}

nw::Text& label(nw::Scene& s, nw::GameObject* parent, const std::string& name, nw::Rect rect,
                const std::string& text, float size, nw::Color color) {
    nw::GameObject& o = s.create(name, parent);
    o.addComponent<nw::UiRect>().rect = rect;
    auto& t = o.addComponent<nw::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return t;
}

// Colour and fill method are set here; any other Image setting is left to the caller through the
// returned reference.
nw::Image& image(nw::Scene& s, nw::GameObject* parent, const std::string& name, nw::Rect rect,
                 nw::Color color, nw::FillMethod fill) {
    nw::GameObject& o = s.create(name, parent);
    o.addComponent<nw::UiRect>().rect = rect;
    auto& img = o.addComponent<nw::Image>();
    img.color = color;
    img.fillMethod = fill;
    return img;
}

// The background Image and the Button share one object, and the caption is a child of it.
nw::Button& button(nw::Scene& s, nw::GameObject* parent, const std::string& name, nw::Rect rect,
                   const std::string& caption, std::function<void()> onClick, nw::Color color) {
    nw::GameObject& o = s.create(name, parent);
    o.addComponent<nw::UiRect>().rect = rect;
    o.addComponent<nw::Image>().color = color;
    auto& b = o.addComponent<nw::Button>();
    // Every button press in menus and mission panels plays the shared click.
    b.addListener(game::playClick);
    // An empty callback is not registered, so such a button only clicks. The callback is moved
    // from here and must not be used further down.
    if (onClick) b.addListener(std::move(onClick));
    // The caption's rect starts at 0, 0 with the button's own size, so it spans the button. An
    // empty caption creates no child.
    if (!caption.empty())
        label(s, &o, name + "Label", {0, 0, rect.width, rect.height}, caption, 26);
    return b;
}

}  // namespace scenes::ui
