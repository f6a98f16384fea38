// Delayed calls (invoke) and waiting routines: what is due when, in the order registered,
// and resuming each at most once per frame per await.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/core/InvokeQueue.h"
#include "platform/core/Routine.h"

namespace nw {

class Behaviour;
class GameObject;

class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock) : clock_(clock) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Delayed calls.
    void scheduleInvoke(Behaviour& b, const void* key, std::function<void(Behaviour&)> fn,
                        float seconds, float rate);
    bool hasInvoke(const Behaviour& b, const void* key) const;
    void dropInvokes(const Behaviour& b, const void* key);
    size_t pendingInvokes() const { return invokes_.size(); }
    // Runs the calls that are due, in the order they were scheduled.
    void runInvokes();

    // Routines.
    RoutineHandle startRoutine(Behaviour& owner, const std::shared_ptr<RoutineCore>& core);
    void stopRoutine(const std::shared_ptr<RoutineCore>& core);
    void stopRoutinesOf(ObjectId behaviour);
    void stopRoutinesOnObjects(const std::vector<GameObject*>& objs);
    void registerWait(RoutineCore& core, WaitKind kind, double seconds);
    void registerUntil(RoutineCore& core, std::function<bool()> predicate);
    bool startChild(RoutineCore& parent, const std::shared_ptr<RoutineCore>& child);
    size_t runningRoutines() const;
    bool awaits(const RoutineCore& parent, const RoutineCore& child) const;
    // Resumes the routines whose wait of this kind is over (the delayed-call step resumes
    // timed, next-frame and predicate waits).
    void resumeDue(WaitKind kind);

    // Lets go of stopped routines' frames (not while a resume loop walks the list).
    void releaseStopped();
    // The same, only when some routine stopped since the last time.
    void releaseIfStopped();
    // Drops everything without resuming, for the engine's end.
    void clear();

private:
    void resume(const std::shared_ptr<RoutineCore>& core);
    // Runs a routine just (re)started: from where it stopped, or on waiting for its child.
    void resumeStarted(const std::shared_ptr<RoutineCore>& core);
    void unschedule(RoutineCore& core);
    void listRoutine(const std::shared_ptr<RoutineCore>& core);

    const FrameClock& clock_;
    InvokeQueue invokes_;

    std::vector<std::shared_ptr<RoutineCore>> routines_;
    int resumingDue_ = 0;   // inside a resumeDue loop over routines_
    bool stopped_ = false;  // some routine was unscheduled since the last release
};

}  // namespace nw
