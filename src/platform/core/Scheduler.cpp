// Delayed calls and routines: a queue of calls by due time, and the list of routines
// resumed at their steps of the frame.
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <set>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace nw {

// Runs delayed calls from a queue and coroutines from a list. Starting a routine lists it and runs
// it to its first suspension; each co_await then records on its core what it waits for, through
// the detail functions at the end. resumeDue walks the list at a step of the frame and resumes
// those whose wait is met, and a routine that ends resumes the ones awaiting it. Stopping only
// marks a core and sets stopped_; the list lets go of it later, in releaseStopped, which does
// nothing while resumeDue is walking.
void Scheduler::scheduleInvoke(Behaviour& b, const void* key, std::function<void(Behaviour&)> fn,
                               float seconds, float rate) {
    // A negative delay counts as zero: -2 seconds asked at clock time 10 is due at 10.
    invokes_.add(b, key, std::move(fn), clock_.now() + std::max(0.0f, seconds), rate, clock_);
}

bool Scheduler::hasInvoke(const Behaviour& b, const void* key) const {
    return invokes_.has(b.id(), key);
}

void Scheduler::dropInvokes(const Behaviour& b, const void* key) {
    invokes_.drop(b.id(), key);
}

void Scheduler::runInvokes() {
    invokes_.run(clock_);
}

RoutineHandle Scheduler::startRoutine(Behaviour& owner, const std::shared_ptr<RoutineCore>& core) {
    if (!core) return {};
    RoutineHandle h{core};
    // Starting a routine that has ended or is already scheduled changes nothing, its owner
    // included.
    if (core->done || core->scheduled) return h;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::error("routine not started: " + owner.name() + " is inactive");
        return h;
    }
    core->owner = owner.id();
    core->ownerObject = owner.gameObject().id();
    core->scheduled = true;
    core->stopRequested = false;
    listRoutine(core);
    resumeStarted(core);
    return h;
}

// Resuming a routine whose awaited child has not ended would make its co_await read a result that
// is not there yet. So it goes back to waiting, and the restart passes down: if A awaits B and B
// awaits C, only C is really resumed.
void Scheduler::resumeStarted(const std::shared_ptr<RoutineCore>& core) {
    // Stopped while awaiting another routine: it goes on waiting for that one, which was
    // stopped with it and goes on too.
    if (auto child = core->child.lock(); child && !child->done && awaits(*core, *child)) {
        // Set before the child restarts, because the child may end within that call and resume
        // only wakes waiters marked this way.
        core->wait = WaitKind::Child;
        if (!child->scheduled) {
            child->owner = core->owner;
            child->ownerObject = core->ownerObject;
            child->scheduled = true;
            child->stopRequested = false;
            listRoutine(child);
            resumeStarted(child);
        }
        return;
    }
    // A routine not held by a child continues at once, whatever wait it was stopped in.
    resume(core);
}

void Scheduler::listRoutine(const std::shared_ptr<RoutineCore>& core) {
    // A routine stopped and started again before the list was compacted is still in it.
    if (core->listed) return;
    core->listed = true;
    routines_.push_back(core);
}

void Scheduler::resume(const std::shared_ptr<RoutineCore>& keep) {
    // The argument may also be an element of routines_, which can move when the routine starts
    // another one.
    std::shared_ptr<RoutineCore> core = keep;  // the list may drop it while it runs
    // Cleared before resuming, since the next co_await writes the new wait during the call.
    core->wait = WaitKind::None;
    // While this is set, stopRoutine only leaves a request and releaseStopped keeps the frame,
    // which must not be destroyed while it executes.
    core->running = true;
    core->handle.resume();
    core->running = false;
    if (core->done) {
        unschedule(*core);
        // Every routine still awaiting this one resumes (or, if it is the one that started it
        // just now, reads the end when its co_await returns).
        std::vector<std::shared_ptr<RoutineCore>> waiting;
        // Gathered first, as resuming a waiter can change these lists. One that was stopped is
        // passed over; started again, it finds the child done and reads the result then.
        for (auto& w : core->waiters)
            if (auto p = w.lock();
                p && p->scheduled && p->wait == WaitKind::Child && p->child.lock() == core)
                waiting.push_back(std::move(p));
        core->waiters.clear();
        // With a waiter present the exception is rethrown from its co_await instead, so it is
        // logged only where nobody is left to take it.
        if (core->error && waiting.empty()) detail::reportRoutineException(core->error);
        for (auto& p : waiting)
            if (!p->running) resume(p);
    } else if (core->stopRequested) {
        // The stop was asked for while the routine ran and takes effect now that it has suspended.
        core->stopRequested = false;
        unschedule(*core);
    }
}

void Scheduler::unschedule(RoutineCore& core) {
    core.scheduled = false;
    core.wait = WaitKind::None;
    // Frees the predicate and what it captured; the core itself stays listed, so walks by index
    // are not disturbed.
    core.until = nullptr;
    stopped_ = true;
}

void Scheduler::stopRoutine(const std::shared_ptr<RoutineCore>& core) {
    if (!core || !core->scheduled) return;
    // The child goes first, while wait still says Child; unscheduling this routine would erase
    // that.
    if (auto child = core->child.lock(); child && core->wait == WaitKind::Child) stopRoutine(child);
    if (core->running)
        core->stopRequested = true;
    else
        unschedule(*core);
}

void Scheduler::stopRoutinesOf(ObjectId behaviour) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto core = routines_[i];
        // Children started through co_await carry their parent's owner, so they match as well.
        if (core->scheduled && core->owner == behaviour) stopRoutine(core);
    }
}

void Scheduler::stopRoutinesOnObjects(const std::vector<GameObject*>& objs) {
    if (routines_.empty()) return;
    std::set<uint32_t> ids;
    // The index is a quick filter and only part of the id. On a match the full ids are compared: a
    // routine whose object still resolves but is not in objs goes on, and one whose object no
    // longer resolves is stopped.
    for (GameObject* o : objs) ids.insert(o->id().index);
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto core = routines_[i];
        if (!core->scheduled || !ids.count(core->ownerObject.index)) continue;
        if (detail::resolve(core->ownerObject) &&
            std::none_of(objs.begin(), objs.end(),
                         [&](GameObject* o) { return o->id() == core->ownerObject; }))
            continue;
        stopRoutine(core);
    }
}

size_t Scheduler::runningRoutines() const {
    // The list's size would count too many, as stopped routines remain in it until released.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& r) { return r->scheduled; }));
}

void Scheduler::registerWait(RoutineCore& core, WaitKind kind, double seconds) {
    core.wait = kind;
    core.due = clock_.now() + std::max(0.0, seconds);
    // Frame, phase and fixed step are recorded for each kind of wait, so resumeDue can tell a wait
    // made just now from an older one.
    core.regFrame = clock_.frame;
    core.regPhase = static_cast<int>(clock_.phase);
    core.regFixedStep = clock_.fixedSteps;
}

void Scheduler::registerUntil(RoutineCore& core, std::function<bool()> predicate) {
    registerWait(core, WaitKind::Until, 0);
    core.until = std::move(predicate);
}

bool Scheduler::awaits(const RoutineCore& parent, const RoutineCore& child) const {
    for (const auto& w : child.waiters)
        if (w.lock().get() == &parent) return true;
    return false;
}

// The result goes back through await_suspend: true leaves the parent suspended, false lets it
// carry on at once.
bool Scheduler::startChild(RoutineCore& parent, const std::shared_ptr<RoutineCore>& child) {
    if (child->done) return false;
    parent.wait = WaitKind::Child;
    parent.child = child;
    // Entered once, or the child's end would resume the parent twice. The link is weak because the
    // parent's frame already holds the child, and two strong links would keep both alive.
    if (!awaits(parent, *child)) child->waiters.push_back(parent.weak_from_this());
    if (child->scheduled) return true;  // already running elsewhere: wait for its end
    // The caller was stopped on its way here: the child waits with it, to start if it does.
    if (parent.stopRequested) return true;
    child->owner = parent.owner;
    child->ownerObject = parent.ownerObject;
    child->scheduled = true;
    child->stopRequested = false;
    listRoutine(child);
    resumeStarted(child);
    // The child ended within the call. resume left this parent alone because it is still running,
    // so its co_await simply returns.
    if (child->done) {
        parent.wait = WaitKind::None;
        return false;
    }
    return true;
}

void Scheduler::resumeDue(WaitKind kind) {
    // Holds off compaction, which would shift entries under the index below.
    ++resumingDue_;
    // Resumed routines never move the clocks: one copy serves the whole walk.
    const FrameClock now = clock_;
    // The size is read afresh each time, so routines started during the walk are visited too.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineCore* c = routines_[i].get();
        if (!c->scheduled || c->running || c->done) continue;
        bool go = false;
        switch (kind) {
            case WaitKind::FixedStep:
                // A wait made when the count was 5 is met once it reaches 6, not in the same fixed
                // step.
                go = c->wait == WaitKind::FixedStep && c->regFixedStep < now.fixedSteps;
                break;
            case WaitKind::EndOfFrame:
                go = c->wait == WaitKind::EndOfFrame &&
                     now.eligible(c->regFrame, c->regPhase, Phase::EndOfFrame);
                break;
            default:  // the delayed-call step
                // A timed wait needs both its due time and an eligible phase. For Until,
                // eligibility is tested first, so the predicate does not run before its wait may
                // end.
                if (c->wait == WaitKind::Time)
                    go = now.time >= c->due &&
                         now.eligible(c->regFrame, c->regPhase, Phase::Delayed);
                else if (c->wait == WaitKind::NextFrame)
                    go = c->regFrame < now.frame;
                else if (c->wait == WaitKind::Until)
                    go = now.eligible(c->regFrame, c->regPhase, Phase::Delayed) && c->until &&
                         c->until();
                break;
        }
        if (go) resume(routines_[i]);
    }
    --resumingDue_;
}

void Scheduler::releaseStopped() {
    if (resumingDue_ > 0) return;  // a resume loop walks the list; compaction catches up
    std::vector<std::shared_ptr<RoutineCore>> dead;
    // Live entries slide down over the gaps in order: with A and C stopped, the list A B C D
    // becomes B D.
    size_t w = 0;
    for (size_t r = 0; r < routines_.size(); ++r) {
        auto& core = routines_[r];
        if (!core->scheduled && !core->running) {
            // Lets listRoutine add the core again if a Routine object still holds it and it is
            // started later.
            core->listed = false;
            dead.push_back(std::move(core));
        } else {
            if (w != r) routines_[w] = std::move(core);
            ++w;
        }
    }
    routines_.resize(w);
    dead.clear();  // frames are destroyed here, with the list already consistent
}

void Scheduler::releaseIfStopped() {
    if (!stopped_) return;
    // Reset before the release, so that a routine stopped by a destructor running there sets it
    // again for the next call.
    stopped_ = false;
    releaseStopped();
}

void Scheduler::clear() {
    // A core held elsewhere outlives the list and must not claim to be in it.
    for (auto& r : routines_) r->listed = false;
    routines_.clear();
    invokes_.clear();
}

namespace detail {
void registerWait(RoutineCore& core, WaitKind kind, double seconds) {
    Engine::current().scheduler().registerWait(core, kind, seconds);
}
void registerUntil(RoutineCore& core, std::function<bool()> predicate) {
    Engine::current().scheduler().registerUntil(core, std::move(predicate));
}
bool startChildRoutine(RoutineCore& parent, const std::shared_ptr<RoutineCore>& child) {
    return Engine::current().scheduler().startChild(parent, child);
}
void reportRoutineException(std::exception_ptr e) {
    try {
        // Rethrowing is how the type held by an exception_ptr is reached; something not derived
        // from std::exception is logged without a message.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::error(std::string("routine failed: ") + ex.what());
    } catch (...) {
        Log::error("routine failed");
    }
}
}  // namespace detail

}  // namespace nw
