// A window-less desktop session for drawing tests: SDL's offscreen driver with a real GL
// context. Failing to get one fails the test; it never skips.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/backend/DesktopSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"

namespace nw::test {

struct Rgba {
    int r, g, b, a;
};

class OffscreenFixture : public ::testing::Test {
protected:
    Engine engine;
    std::unique_ptr<DesktopSession> session;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

    void openSession(bool audio = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Log::setEcho(false);
        session = std::make_unique<DesktopSession>(engine);
        DesktopConfig cfg;
        cfg.audio = audio;
        ASSERT_TRUE(session->open(cfg)) << "no offscreen GL context: " << session->failure();
    }
    void SetUp() override { openSession(); }
    void TearDown() override {
        if (session) session->close();
    }

    // Runs one frame and reads it back.
    void drawFrame() {
        session->pumpEvents();
        engine.frame(1.0f / 60);
        ASSERT_TRUE(session->renderer()->readFrame(pixels, width, height));
    }
    Rgba at(int x, int y) const {
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    4];
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba centre() const { return at(width / 2, height / 2); }
};

}  // namespace nw::test
