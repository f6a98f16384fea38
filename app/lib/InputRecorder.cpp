// Writing the recorded input script.
#include "InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/replay/ScriptWords.h"
#include "platform/ui/UiRect.h"

namespace nw::app {
namespace {}  // namespace

InputRecorder::InputRecorder(Engine& engine, const std::string& path)
    : engine_(engine), path_(path), file_(std::fopen(path.c_str(), "w")) {
    if (!file_) {
        // Keeps errno before another call can change it. The recorder is not yet observing, and
        // finish turns the saved number into the message.
        error_ = errno;
        return;
    }
    line("# nitroway input recording: replay with --headless --input FILE");
    engine_.input().addObserver(this);
}

InputRecorder::~InputRecorder() {
    std::string why;
    // For the paths that leave without calling finish. After an earlier finish this does nothing,
    // and a failure here has nobody to go to.
    finish(why);
}

void InputRecorder::line(const std::string& text) {
    // After a failed write the rest is dropped, so error_ keeps the first cause.
    if (!file_ || failed_) return;
    if (std::fputs(text.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) {
        failed_ = true;
        error_ = errno;
    }
}

std::string InputRecorder::reference(Vec2 p) const {
    const Vec2 size = engine_.input().screenSize;
    const double x = size.x > 0 ? p.x / size.x * kReferenceWidth : 0;
    // Input positions count y from the bottom, scripts from the top. On a 1920x1080 screen the
    // point (960, 270) becomes 640 540. A screen without size gives 0 instead of a division by
    // zero.
    const double y = size.y > 0 ? (1.0 - p.y / size.y) * kReferenceHeight : 0;
    return scriptNumber(x) + " " + scriptNumber(y);
}

void InputRecorder::framesDone() {
    // Only the last frame's time is known here; loops call this once per frame.
    for (long f = timedFrames_ + 1; f <= engine_.frameCount(); ++f)
        line(std::to_string(f) + "f dt " + scriptNumber(engine_.unscaledDeltaTime()));
    timedFrames_ = engine_.frameCount();
}

void InputRecorder::pressed(const std::string& name) {
    // frameCount is the last frame run, so input arriving now belongs to the next one: after frame
    // 41 this writes "42f press".
    line(std::to_string(engine_.frameCount() + 1) + "f press " + name);
}

bool InputRecorder::finish(std::string& why) {
    if (finished_) return true;
    finished_ = true;
    if (!file_) {
        why = "--record " + path_ + ": cannot create the file: " + std::strerror(error_);
        return false;
    }
    // The last frame has no later call to write its time, so it is done here, while the file is
    // still open.
    framesDone();
    engine_.input().removeObserver(this);
    // Buffered text may reach the disk only on closing, so a full disk can first show here. An
    // earlier failure keeps its own error number.
    if (std::fclose(file_) != 0 && !failed_) {
        failed_ = true;
        error_ = errno;
    }
    file_ = nullptr;
    if (!failed_) return true;
    why = "--record " + path_ + ": writing the recording failed: " + std::strerror(error_);
    return false;
}

void InputRecorder::key(Key k, bool down) {
    line(std::to_string(engine_.frameCount() + 1) + "f " + (down ? "key-down " : "key-up ") +
         keyName(k));
}

void InputRecorder::pointer(Vec2 p) {
    line(std::to_string(engine_.frameCount() + 1) + "f pointer " + reference(p));
}

void InputRecorder::scroll(float amount) {
    line(std::to_string(engine_.frameCount() + 1) + "f scroll " + scriptNumber(amount));
}

void InputRecorder::axis(const std::string& name, float value) {
    line(std::to_string(engine_.frameCount() + 1) + "f axis " + name + " " + scriptNumber(value));
}

void InputRecorder::touch(int fingerId, Vec2 p, TouchPhase phase) {
    line(std::to_string(engine_.frameCount() + 1) + "f touch " + std::to_string(fingerId) + " " +
         touchPhaseWord(phase) + " " + reference(p));
}

}  // namespace nw::app
