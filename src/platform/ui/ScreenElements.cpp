// The interface keys of screen elements: rectangles, pictures, labels, buttons, the
// desktop's own keys and the grid of a repeat, each value checked through the common
// reader; the rest of an element is the object loader's.
#include <set>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBuild.h"
#include "platform/ui/UiRect.h"

namespace nw::screen {

namespace {

// Turns the interface keys of a screen element into components, reporting bad values to the shared
// issues list. forDevice first settles the element's keys for the platform, repeatable and
// placeCopy lay out the copies of a repeat, and parts adds the rectangle, picture, label and
// button to the object. Clicks are only recorded here, for bind to connect later.
const std::set<std::string> kInterfaceKeys = {
    "rect",      "color",  "sprite",  "fillMethod",  "fillAmount", "text", "size",   "align",
    "textColor", "button", "caption", "captionSize", "click",      "grid", "desktop"};

// What "desktop" may lay over an element's own keys.
const std::set<std::string> kDesktopKeys = {
    "rect",     "color",     "sprite", "fillMethod", "fillAmount",  "text",    "size",
    "align",    "textColor", "button", "caption",    "captionSize", "click",   "position",
    "rotation", "scale",     "tag",    "active",     "behaviours",  "children"};

// Layout numbers: the 1280x720 reference layout, with room for what lies off it.
constexpr data::Range kLayout{-1e7, 1e7};

}  // namespace

bool ScreenKeys::knows(const std::string& key) const {
    return kInterfaceKeys.count(key) > 0;
}

void ScreenKeys::error(const std::string& where, const std::string& message) {
    issues_.report(where + ": " + message);
}

// "desktop" holds keys that replace the element's own where there is a mouse and keys but
// no touch controls (every platform but the phone's): a prompt to click or press a key in
// place of a tap, touch-control choices switched off.
std::optional<json> ScreenKeys::forDevice(const json& e, const std::string& where) {
    // No value means the element has no overrides and can be used as it stands.
    const json* over = data::member(e, "desktop");
    if (!over) return std::nullopt;
    // The overrides are laid over a copy, and "desktop" is removed from it on every path, even
    // when its value is malformed.
    json own = e;
    own.erase("desktop");
    if (!over->is_object()) {
        error(where, "\"desktop\" is not an object");
        return own;
    }
    // With no current engine the overrides apply, as on a desktop.
    if (Engine::hasCurrent() && Engine::current().platform == "android") return own;
    for (const auto& [key, value] : over->items()) {
        // "grid" and "desktop" are not in the allowed set, so overrides can neither change a
        // repeat's grid nor nest. A refused key is reported and the others still apply.
        if (!kDesktopKeys.count(key)) {
            error(where, "\"desktop\" cannot set \"" + key + "\"");
            continue;
        }
        // The whole value is replaced, not merged: an override of "button" with only "cancel"
        // drops the element's own "interactable".
        own[key] = value;
    }
    return own;
}

bool ScreenKeys::repeatable(const json& e, const std::string& where) {
    float grid[3] = {1, 0, 0};
    // A repeat needs no grid; only one that is present has to be valid.
    if (!data::member(e, "grid")) return true;
    if (!data::readNumbers(e, "grid", grid, 3, kLayout, "no copies", where, issues_)) return false;
    // placeCopy cuts the column count to an integer and divides by it, so anything below 1 must be
    // refused here.
    if (grid[0] < 1) {
        issues_.field(where, "grid", "is not [columns, dx, dy] with a column or more", "no copies");
        return false;
    }
    return true;
}

// Copies fill rows from left to right, with i counted from 0. With grid [3, 100, 50], copy 4 falls
// in column 4 % 3 = 1 and row 4 / 3 = 1, so its rect moves by 100 and 50. The grid is read from e
// because the copy has just lost its own.
void ScreenKeys::placeCopy(const json& e, json& copy, int i) {
    copy.erase("grid");
    float grid[3] = {1, 0, 0}, r[4];
    data::Issues quiet;  // both were checked before the first copy
    data::readNumbers(e, "grid", grid, 3, kLayout, "", "", quiet);
    // A copy without a usable rect has nothing to shift and stays as it is.
    if (!data::readNumbers(copy, "rect", r, 4, kLayout, "", "", quiet)) return;
    const int columns = static_cast<int>(grid[0]);
    r[0] += static_cast<float>(i % columns) * grid[1];
    r[1] += static_cast<float>(i / columns) * grid[2];
    copy["rect"] = {r[0], r[1], r[2], r[3]};
}

// The rect must come before the button, which looks it up to size its caption.
void ScreenKeys::parts(const json& e, GameObject& o, const std::string& where) {
    float r[4];
    if (data::readNumbers(e, "rect", r, 4, kLayout, "no rect", where, issues_))
        o.addComponent<UiRect>().rect = {r[0], r[1], r[2], r[3]};
    picture(e, o, where);
    label(e, o, where);
    button(e, o, where);
}

void ScreenKeys::picture(const json& e, GameObject& o, const std::string& where) {
    // "fillAmount" alone makes no picture; one of these three keys has to be there.
    if (!e.contains("color") && !e.contains("sprite") && !e.contains("fillMethod")) return;
    auto& img = o.addComponent<Image>();
    data::readColor(e, "color", img.color, where, issues_);
    data::readText(e, "sprite", img.sprite, 256, where, issues_);
    std::string method;
    // An unknown name is reported and leaves the image at FillMethod::None, its initial value.
    if (data::readText(e, "fillMethod", method, 16, where, issues_)) {
        if (method == "horizontal")
            img.fillMethod = FillMethod::Horizontal;
        else if (method == "vertical")
            img.fillMethod = FillMethod::Vertical;
        else if (method == "radial")
            img.fillMethod = FillMethod::Radial360;
        else
            issues_.field(where, "fillMethod", "is not horizontal, vertical or radial", "no fill");
    }
    data::readNumber(e, "fillAmount", img.fillAmount, {0, 1}, where, issues_);
}

// Labels and captions share one size range and differ only in the key it is read from.
void ScreenKeys::textStyle(const json& e, Text& t, const char* sizeKey, const std::string& where) {
    data::readNumber(e, sizeKey, t.fontSize, {1, 400}, where, issues_);
}

void ScreenKeys::label(const json& e, GameObject& o, const std::string& where) {
    // The other label keys do nothing here without "text".
    if (!e.contains("text")) return;
    auto& t = o.addComponent<Text>();
    data::readText(e, "text", t.text, kMaxTextBytes, where, issues_);
    textStyle(e, t, "size", where);
    data::readColor(e, "textColor", t.color, where, issues_);
    std::string align;
    if (data::readText(e, "align", align, 16, where, issues_)) {
        if (align == "left")
            t.align = TextAlign::Left;
        else if (align == "right")
            t.align = TextAlign::Right;
        else if (align == "center")
            t.align = TextAlign::Center;
        else
            issues_.field(where, "align", "is not left, center or right", "the default");
    }
}

void ScreenKeys::button(const json& e, GameObject& o, const std::string& where) {
    // A click or a caption is enough to make a button, without the "button" key.
    if (!e.contains("button") && !e.contains("click") && !e.contains("caption")) return;
    auto& b = o.addComponent<Button>();
    // This local does not get in the way of the data:: calls below, since a name before :: is
    // looked up only among namespaces, types and templates.
    const json* data = data::member(e, "button");
    if (data && data->is_object()) {
        // Unknown keys are reported but do not stop the known ones from being read.
        for (const auto& [k, v] : data->items())
            if (k != "interactable" && k != "cancel")
                error(where, "unknown button key \"" + k + "\"");
        data::readBool(*data, "cancel", b.cancel, where + ".button", issues_);
        data::readBool(*data, "interactable", b.interactable, where + ".button", issues_);
    } else if (data && !data->is_boolean()) {
        issues_.field(where, "button", "is not true or an object", "a plain button");
    }
    std::string caption;
    if (data::readText(e, "caption", caption, kMaxTextBytes, where, issues_)) {
        const UiRect* r = o.getComponent<UiRect>();
        // The caption is a child object, so the element walk reaches it after the button and it
        // draws over the button's picture. Without a rect on the button it gets zero width and
        // height.
        GameObject& c = scene_.create(o.name() + "Label", &o);
        c.addComponent<UiRect>().rect = {0, 0, r ? r->rect.width : 0, r ? r->rect.height : 0};
        auto& t = c.addComponent<Text>();
        t.text = caption;
        // Stands unless "captionSize" gives another size.
        t.fontSize = 26;
        textStyle(e, t, "captionSize", where);
        // The same key colours the element's own label, so text and caption on one element share
        // it.
        data::readColor(e, "textColor", t.color, where, issues_);
    }
    std::string click;
    // Kept until everything is wired, with the element's place in the file for later messages.
    if (data::readText(e, "click", click, 256, where, issues_))
        clicks_.push_back({Ref<Button>(b), click, where});
}

}  // namespace nw::screen
