// Small builders for interface content: panels, labels, pictures and buttons placed in
// the 1280 by 720 reference layout, named after the fields they are wired to.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace scenes::ui {

nw::GameObject& panel(nw::Scene& s, nw::GameObject* parent, const std::string& name, nw::Rect rect,
                      nw::Color color = nw::Color::clear(), bool active = true);
nw::Text& label(nw::Scene& s, nw::GameObject* parent, const std::string& name, nw::Rect rect,
                const std::string& text, float size = 28, nw::Color color = nw::Color::white());
nw::Image& image(nw::Scene& s, nw::GameObject* parent, const std::string& name, nw::Rect rect,
                 nw::Color color, nw::FillMethod fill = nw::FillMethod::None);
nw::Button& button(nw::Scene& s, nw::GameObject* parent, const std::string& name, nw::Rect rect,
                   const std::string& caption, std::function<void()> onClick = {},
                   nw::Color color = nw::Color{0.15f, 0.45f, 0.85f, 0.95f});

}  // namespace scenes::ui
