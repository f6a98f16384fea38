// A loading bar: shows an asynchronous scene load's progress (the one handed to it, else
// the engine's load under way) in an image's fill and, if wired, a percentage label.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nw {

class LoadingBar final : public Behaviour {
public:
    std::shared_ptr<AsyncLoad> operation;
    Ref<Image> fill;
    Ref<Text> label;
    void update() override;
};

}  // namespace nw
