// Picture decoding in the browser, which gives the page no threads: jobs decode on the main
// thread when they are polled (an awaiting routine polls once a frame), oldest first, and a
// frame starts no new decode once it has spent its budget on them. A big picture still
// costs its own frame; the promotion window asks for a few small ones, rarely.
#include <emscripten.h>

#include <deque>
#include <functional>

#include "platform/core/Time.h"
#include "platform/render/PictureDecode.h"
#include "platform/render/PictureJob.h"

namespace nw {

struct PictureJob::State {
    std::string bytes;
    int maxSide = kMaxPictureSide;
    Picture picture;
    std::string error;
    bool ok = false;
    bool finished = false;
};

namespace {

constexpr double kFrameBudgetMs = 4;

// Each waiting decode, holding its job weakly: a job dropped before its turn costs nothing.
struct Queue {
    std::deque<std::function<void()>> waiting;
    long frame = -1;
    double spentMs = 0;
};

Queue& queue() {
    static Queue q;
    return q;
}

void decodeWithinBudget() {
    Queue& q = queue();
    if (Time::frameCount() != q.frame) {
        q.frame = Time::frameCount();
        q.spentMs = 0;
    }
    while (!q.waiting.empty() && q.spentMs < kFrameBudgetMs) {
        std::function<void()> decode = std::move(q.waiting.front());
        q.waiting.pop_front();
        double began = emscripten_get_now();
        decode();
        q.spentMs += emscripten_get_now() - began;
    }
}

}  // namespace

PictureJob PictureJob::start(std::string bytes, int maxSide) {
    PictureJob job;
    job.state_ = std::make_shared<State>();
    job.state_->bytes = std::move(bytes);
    job.state_->maxSide = maxSide;
    queue().waiting.push_back([w = std::weak_ptr<State>(job.state_)] {
        std::shared_ptr<State> s = w.lock();
        if (!s) return;
        s->ok = decodePicture(s->bytes, s->picture, s->error, s->maxSide);
        s->bytes = std::string();
        s->finished = true;
    });
    return job;
}

bool PictureJob::isDone() const {
    if (state_ && !state_->finished) decodeWithinBudget();
    return state_ && state_->finished;
}

bool PictureJob::ok() const {
    return isDone() && state_->ok;
}

const std::string& PictureJob::error() const {
    static const std::string none;
    return isDone() ? state_->error : none;
}

Picture PictureJob::take() {
    return isDone() ? std::move(state_->picture) : Picture{};
}

UntilAwaiter PictureJob::operator co_await() const {
    return until([job = *this] { return job.isDone() || !job.state_; });
}

}  // namespace nw
