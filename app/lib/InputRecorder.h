// Records a run's input as an input script (--record): every device event as it is queued,
// each scripted press, and each frame's unscaled time as a "dt" line, all stamped with the
// frame they belong to, so that the script replayed headless (--input) runs the same frames
// with the same input.
#pragma once

#include <cstdio>
#include <string>

#include "platform/input/Input.h"

namespace nw {
class Engine;
}

namespace nw::app {

class InputRecorder final : public InputObserver {
public:
    // Observes the engine's input from now on; ok() is false when the file cannot be made.
    InputRecorder(Engine& engine, const std::string& path);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return file_ && !failed_; }
    // Writes the time of every frame run since the last call: before each frame and at the end.
    void framesDone();
    void pressed(const std::string& name);
    // Stops observing and closes the file; false (with `why`) when anything failed to write.
    bool finish(std::string& why);

    void key(Key k, bool down) override;
    void pointer(Vec2 screenPos) override;
    void scroll(float amount) override;
    void axis(const std::string& name, float value) override;
    void touch(int fingerId, Vec2 screenPos, TouchPhase phase) override;

private:
    void line(const std::string& event);
    std::string reference(Vec2 screenPos) const;

    Engine& engine_;
    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool finished_ = false;
    int error_ = 0;
    long timedFrames_ = 0;
};

}  // namespace nw::app
