// Interface geometry: plain panels and buttons as rounded shapes over soft shadows, pressed
// buttons sunk into theirs, the keyboard focus as a glowing gold frame, icons from the icon
// atlas, panels easing into and out of view, rectangles cut by their fill, radial fills as fans
// from the centre (clockwise from the top), labels aligned in their rectangles with the pulse
// applied.
#include "platform/ui/UiGeometry.h"

#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/text/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnimation.h"
#include "platform/ui/UiIcons.h"
#include "platform/ui/UiShapes.h"
#include "platform/ui/UiTransitions.h"

namespace nw {
namespace {

Color mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class Builder {
public:
    std::vector<UiDrawCommand> out;

    std::vector<UiVertex>& target(const std::string& texture) {
        if (out.empty() || out.back().texture != texture) out.push_back({texture, {}});
        return out.back().vertices;
    }
    void quad(const std::string& tex, float x0, float y0, float x1, float y1, float u0, float v0,
              float u1, float v1, Color c) {
        auto& v = target(tex);
        UiVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
            cc{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, d{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
        v.insert(v.end(), {a, b, cc, a, cc, d});
    }
    // A plain panel or button: rounded, over a shadow when it is solid enough to cast one
    // (a pressed button sits lower, on a tighter shadow). Thin bars and backdrops that fill
    // the screen stay square.
    void panel(const Rect& r, Color c, float scale, bool pressed, const CanvasTransform& canvas) {
        const float shorter = std::min(r.width, r.height);
        const bool backdrop = r.width >= 0.95f * kReferenceWidth * canvas.scale &&
                              r.height >= 0.95f * kReferenceHeight * canvas.scale;
        if (shorter < 6 * scale || backdrop) {
            quad("", r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, c);
            return;
        }
        const RoundedRect shape{r, std::min(10 * scale, 0.3f * shorter)};
        auto& v = target("");
        if (c.a >= 0.85f) {
            const Color shade{0, 0, 0, 0.35f * c.a};
            addSoftShadow(v, shape, (pressed ? 1 : 4) * scale, (pressed ? 4 : 10) * scale, shade);
        }
        addRoundedRect(v, shape, c);
    }
    void icon(const IconCell& cell, const Rect& r, Color c) {
        quad(kIconAtlas, r.x, r.y, r.x + r.width, r.y + r.height, cell.u0, cell.v0, cell.u1,
             cell.v1, c);
    }
    void image(const Image& img, const Rect& r, Color c) {
        if (c.a <= 0) return;
        float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
        switch (img.fillMethod) {
            case FillMethod::None:
                if (auto cell = iconCell(img.sprite))
                    icon(*cell, r, c);
                else
                    quad(img.sprite, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, c);
                break;
            case FillMethod::Horizontal:
                if (fill > 0)
                    quad(img.sprite, r.x, r.y, r.x + r.width * fill, r.y + r.height, 0, 0, fill, 1,
                         c);
                break;
            case FillMethod::Vertical:  // fills from the bottom up
                if (fill > 0)
                    quad(img.sprite, r.x, r.y + r.height * (1 - fill), r.x + r.width,
                         r.y + r.height, 0, 1 - fill, 1, 1, c);
                break;
            case FillMethod::Radial360:
                radial(img.sprite, r, fill, c);
                break;
        }
    }
    void radial(const std::string& tex, const Rect& r, float fill, Color c) {
        if (fill <= 0) return;
        auto& v = target(tex);
        const int steps = std::max(1, static_cast<int>(std::ceil(fill * 64)));
        float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        auto at = [&](float t) {
            float a = t * 2 * kPi;
            // Unit square point along the ray at angle a from the top, clockwise.
            float dx = std::sin(a), dy = -std::cos(a);
            float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            float u = 0.5f + dx * k, w = 0.5f + dy * k;
            return UiVertex{r.x + u * r.width, r.y + w * r.height, u, w, c.r, c.g, c.b, c.a};
        };
        UiVertex centre{cx, cy, 0.5f, 0.5f, c.r, c.g, c.b, c.a};
        for (int i = 0; i < steps; ++i) {
            float t0 = fill * static_cast<float>(i) / static_cast<float>(steps);
            float t1 = fill * static_cast<float>(i + 1) / static_cast<float>(steps);
            v.insert(v.end(), {centre, at(t0), at(t1)});
        }
    }
    void text(const Text& t, const Rect& r, float canvasScale, float pulse, Color color) {
        Font& font = Font::shared();
        if (!font.loaded() || t.text.empty() || color.a <= 0) return;
        float px = t.fontSize * canvasScale * pulse;
        std::vector<std::string> lines;
        std::stringstream ss(t.text);
        for (std::string line; std::getline(ss, line);) lines.push_back(line);
        float lh = font.lineHeight(px);
        float total = lh * static_cast<float>(lines.size());
        float cy = r.y + r.height * 0.5f;
        float top = cy - total * 0.5f;
        for (size_t i = 0; i < lines.size(); ++i) {
            float w = font.measure(lines[i], px);
            float x = t.align == TextAlign::Left    ? r.x
                      : t.align == TextAlign::Right ? r.x + r.width - w
                                                    : r.x + (r.width - w) * 0.5f;
            float baseline = top + lh * static_cast<float>(i) + (lh - px) * 0.5f + font.ascent(px);
            font.layout(lines[i], px, x, baseline, [&](const GlyphQuad& q) {
                quad(kFontTexture, q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, color);
            });
        }
    }
};

}  // namespace

Color buttonTint(const Button& b) {
    if (!b.interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (b.pressed && b.hovered) return {0.78f, 0.78f, 0.78f, 1};
    // Lit up under the pointer or the keyboard focus.
    if (b.hovered || b.focused) return {1.1f, 1.1f, 1.1f, 1};
    return Color::white();
}

namespace {
// A button held down under the pointer: its face, and everything on it, sinks this many
// reference pixels.
constexpr float kPressedDrop = 3;

bool pressedDown(GameObject& obj) {
    auto* b = obj.getComponentInParent<Button>();
    return b && b->enabled() && b->pressed && b->hovered && b->clickable();
}

std::vector<UiDrawCommand> build(Engine& engine, const CanvasTransform& canvas) {
    Builder b;
    UiTransitions& transitions = uiTransitions(engine);
    transitions.begin(engine.frameCount(), engine.unscaledTime());
    auto stillDrawn = [&](const GameObject& o) { return transitions.mayBeLeaving(o); };
    forEachDrawnUiElement(engine, stillDrawn, [&](GameObject& obj, UiRect& rect, bool leaving) {
        Rect r = canvas.toWindow(rect.screenRect());
        const bool sunk = !leaving && pressedDown(obj);
        if (sunk) r.y += kPressedDrop * canvas.scale;
        const float shown = leaving ? transitions.leaving(obj) : transitions.shown(obj);
        if (shown <= 0) return;
        r.y += (1 - shown) * UiTransitions::kRise * canvas.scale;
        if (auto* img = obj.getComponent<Image>(); img && img->enabled()) {
            Color c = img->color;
            c.a *= shown;
            auto* btn = obj.getComponent<Button>();
            if (btn && btn->enabled()) c = mul(c, buttonTint(*btn));
            c = {std::min(1.0f, c.r), std::min(1.0f, c.g), std::min(1.0f, c.b), c.a};
            if (img->sprite.empty() && img->fillMethod == FillMethod::None && c.a > 0)
                b.panel(r, c, canvas.scale, sunk, canvas);
            else
                b.image(*img, r, c);
        }
        if (auto* btn = obj.getComponent<Button>(); btn && btn->focused && btn->clickable()) {
            // The keyboard focus: a gold frame just outside the button, glowing.
            const float shorter = std::min(r.width, r.height);
            const RoundedRect shape{r, std::min(10 * canvas.scale, 0.3f * shorter)};
            addRoundedFrame(b.target(""), shape, 2 * canvas.scale, std::max(2.0f, 3 * canvas.scale),
                            6 * canvas.scale, {1, 0.82f, 0.2f, shown});
        }
        if (auto* txt = obj.getComponent<Text>(); txt && txt->enabled()) {
            float pulse = 1;
            if (auto* anim = obj.getComponent<TextAnimation>(); anim && anim->enabled())
                pulse = anim->scaleNow();
            Color color = txt->color;
            color.a *= shown;
            if (auto* btn = obj.getComponentInParent<Button>(); btn && !btn->interactable)
                color.a *= 0.5f;
            Vec2 k = rect.screenScale();
            b.text(*txt, r, canvas.scale, pulse * std::min(std::fabs(k.x), std::fabs(k.y)), color);
        }
    });
    return std::move(b.out);
}

}  // namespace

std::vector<UiDrawCommand> buildUiGeometry(Engine& engine, const CanvasTransform& canvas) {
    // A full atlas starts over while the labels are laid out, which moves the glyphs of
    // those laid out before: once more, then, into the fresh atlas.
    const uint64_t generation = Font::shared().atlasGeneration();
    auto out = build(engine, canvas);
    if (Font::shared().atlasGeneration() != generation) out = build(engine, canvas);
    return out;
}

}  // namespace nw
