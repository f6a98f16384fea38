// A fresh engine per test with the log kept quiet and cleared.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace cli_test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        nw::Log::setEcho(false);
        nw::Log::clear();
        engine = std::make_unique<nw::Engine>();
        engine->contentDir = NW_SOURCE_DATA_DIR;
    }
    void TearDown() override {
        engine.reset();
        nw::Log::setEcho(true);
    }
    // Log lines containing `text`, as (frame, text) so tests can check when they came.
    std::vector<nw::LogLine> logged(const std::string& text) const {
        std::vector<nw::LogLine> out;
        for (const auto& l : nw::Log::lines())
            if (l.text.find(text) != std::string::npos) out.push_back(l);
        return out;
    }
    std::unique_ptr<nw::Engine> engine;
};

}  // namespace cli_test
