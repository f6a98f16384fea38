// A short scale pulse on a label, restarted from its first frame on demand (the start
// countdown restarts it for each number).
#pragma once

#include "platform/core/Component.h"

namespace nw {

class TextAnimation final : public Behaviour {
public:
    float duration = 0.6f;
    float peakScale = 1.6f;
    void restart() {
        elapsed = 0;
        ++restarts;
    }
    void update() override;
    float scaleNow() const;

    float elapsed = 1e9f;
    int restarts = 0;
};

}  // namespace nw
