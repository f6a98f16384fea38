// Focus moves: a direction picks the button whose centre lies that way with the smallest
// distance, counting sideways offset twice, so the row or column in line wins; past the last
// row, Down and Up walk the row in reading order.
#include "platform/ui/UiNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace nw {
namespace {

Vec2 centre(const Button& b) {
    Rect r = b.getComponent<UiRect>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

std::vector<Button*> UiNavigator::reachableInDrawOrder() const {
    std::vector<Button*> all;
    forEachUiElement(Engine::current(), [&](GameObject& obj, UiRect& rect) {
        auto* b = obj.getComponent<Button>();
        if (!b || !b->clickable() || rect.rect.width <= 0 || rect.rect.height <= 0) return;
        all.push_back(b);
    });
    std::vector<Button*> out;
    for (Button* b : all) {
        GameObject* top = uiElementAt(Engine::current(), centre(*b));
        if (top && top->getComponentInParent<Button>() == b) out.push_back(b);
    }
    return out;
}

std::vector<Button*> UiNavigator::reachable() const {
    std::vector<Button*> out = reachableInDrawOrder();
    std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
        Vec2 ca = centre(*a), cb = centre(*b);
        if (std::fabs(ca.y - cb.y) > 8) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

std::vector<UiNavigator*> UiNavigator::enabled_;
long UiNavigator::answered_ = -1;

void UiNavigator::onEnable() {
    enabled_.push_back(this);
}

void UiNavigator::onDisable() {
    enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
    if (enabled_.empty()) answered_ = -1;  // the next engine counts its frames anew
    setFocus(nullptr);
}

void UiNavigator::setFocus(Button* b) {
    if (Button* old = focus_.get()) old->focused = false;
    focus_ = b;
    if (b) b->focused = true;
}

void UiNavigator::update() {
    if (enabled_.empty() || enabled_.back() != this || held) return;
    using K = Key;
    auto down = [](Action a) { return Input::getActionDown(a); };
    // The pad's Start goes back too, as in most games' menus.
    bool back = down(Action::MenuBack) || Input::getKeyDown(K::PadStart);
    bool press = down(Action::MenuConfirm);
    bool tab = Input::getKeyDown(K::Tab);
    Vec2 dir{0, 0};
    if (down(Action::MenuUp)) dir = {0, -1};
    if (down(Action::MenuDown)) dir = {0, 1};
    if (down(Action::MenuLeft)) dir = {-1, 0};
    if (down(Action::MenuRight)) dir = {1, 0};
    bool move = dir.x != 0 || dir.y != 0;
    if (!back && !press && !tab && !move) {
        if (Button* f = focus_.get(); f && !f->clickable()) setFocus(nullptr);
        return;
    }
    const long frame = Engine::current().frameCount();
    if (answered_ == frame) return;
    answered_ = frame;

    std::vector<Button*> buttons = reachable();
    Button* current = focus_.get();
    if (current && std::find(buttons.begin(), buttons.end(), current) == buttons.end())
        current = nullptr;

    if (back) {
        // The frontmost way back: the last one drawn.
        std::vector<Button*> drawn = reachableInDrawOrder();
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            if ((*it)->cancel) {
                setFocus(nullptr);
                (*it)->click();
                return;
            }
        return;
    }
    if (buttons.empty()) {
        setFocus(nullptr);
        return;
    }
    if (!current) {
        // The first key only shows where the focus is.
        setFocus(buttons.front());
        return;
    }
    if (press) {
        current->click();
        if (!current->clickable()) setFocus(nullptr);
        return;
    }
    if (tab) {
        auto it = std::find(buttons.begin(), buttons.end(), current);
        bool shift = Input::getKey(K::LeftShift) || Input::getKey(K::RightShift);
        long i = it - buttons.begin();
        long n = static_cast<long>(buttons.size());
        setFocus(buttons[static_cast<size_t>(((shift ? i - 1 : i + 1) % n + n) % n)]);
        return;
    }
    Vec2 from = centre(*current);
    // A button counts as lying that way only past the focused one's own half size: one a
    // few pixels lower in the same row is beside it, not below.
    Rect own = current->getComponent<UiRect>()->screenRect();
    float reach = std::max(1.0f, dir.x != 0 ? own.width / 2 : own.height / 2);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == current) continue;
        Vec2 c = centre(*b);
        float along = (c.x - from.x) * dir.x + (c.y - from.y) * dir.y;
        float side = std::fabs((c.x - from.x) * dir.y - (c.y - from.y) * dir.x);
        if (along <= reach) continue;
        float score = along + 2 * side;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) {
        setFocus(best);
        return;
    }
    // Nothing further down (or up): Down and Up go on through the row in reading order, so
    // every button of a bottom row is reached.
    if (dir.y != 0) {
        auto it = std::find(buttons.begin(), buttons.end(), current);
        if (dir.y > 0 && it + 1 != buttons.end()) setFocus(*(it + 1));
        if (dir.y < 0 && it != buttons.begin()) setFocus(*(it - 1));
    }
}

}  // namespace nw
