// Waiting routines: C++20 coroutines of type Routine<T> that a behaviour starts and the
// engine resumes between frames. Awaitables: Wait{seconds} (scaled time, reusable),
// nextFrame(), endOfFrame(), fixedStep(), until(predicate), and another Routine. A routine
// that throws ends; the failure passes to the routines awaiting it, and is logged once by the
// outermost one that does not catch it.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace nw {

class Behaviour;

enum class WaitKind { None, Time, NextFrame, EndOfFrame, FixedStep, Child, Until };

// Shared state of one coroutine frame. The frame lives as long as the Routine object
// that made it or the engine's list of running routines holds it.
struct RoutineCore : std::enable_shared_from_this<RoutineCore> {
    std::coroutine_handle<> handle;
    WaitKind wait = WaitKind::None;
    double due = 0;     // Time: scaled clock value to resume at
    long regFrame = 0;  // when the current wait was registered
    int regPhase = 0;
    long regFixedStep = 0;
    std::function<bool()> until;
    std::vector<std::weak_ptr<RoutineCore>> waiters;  // routines awaiting this one
    std::weak_ptr<RoutineCore> child;                 // the routine this one awaits
    std::exception_ptr error;                         // what ended it, if it threw
    ObjectId owner{};                                 // the behaviour that started it
    ObjectId ownerObject{};                           // and its scene object
    bool running = false;
    bool done = false;
    bool scheduled = false;  // running: the engine resumes it
    bool listed = false;     // held by the engine's list (a stopped one stays until released)
    bool stopRequested = false;

    RoutineCore() = default;
    RoutineCore(const RoutineCore&) = delete;
    RoutineCore& operator=(const RoutineCore&) = delete;
    ~RoutineCore() {
        if (handle) handle.destroy();
    }
};

namespace detail {
// Engine side of the awaitables (Engine.cpp).
void registerWait(RoutineCore& core, WaitKind kind, double seconds);
void registerUntil(RoutineCore& core, std::function<bool()> predicate);
// Starts `child` on behalf of `parent`; true if the child is still running afterwards.
bool startChildRoutine(RoutineCore& parent, const std::shared_ptr<RoutineCore>& child);
void reportRoutineException(std::exception_ptr e);
}  // namespace detail

struct RoutinePromiseBase {
    RoutineCore* core = nullptr;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
        core->done = true;
        return {};
    }
    // The engine logs it when the routine ends, unless a caller takes it over.
    void unhandled_exception() { core->error = std::current_exception(); }
};

template <class T = void>
class Routine;

namespace detail {
template <class T>
struct RoutineResult {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
};
template <>
struct RoutineResult<void> {
    void return_void() {}
};
}  // namespace detail

template <class T>
class Routine {
public:
    struct promise_type : RoutinePromiseBase, detail::RoutineResult<T> {
        Routine get_return_object() {
            auto c = std::make_shared<RoutineCore>();
            c->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            core = c.get();
            return Routine(std::move(c));
        }
    };

    Routine() = default;
    bool valid() const { return core_ != nullptr; }
    bool done() const { return core_ && core_->done; }
    bool running() const { return core_ && core_->scheduled && !core_->done; }

    // The value given by co_return, once the routine has ended.
    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    const std::optional<U>& result() const {
        static const std::optional<U> none;
        if (!core_ || !core_->done) return none;
        return promise().value;
    }

    const std::shared_ptr<RoutineCore>& core() const { return core_; }

    // co_await on a routine starts it (if it has not started) and resumes the caller when
    // it ends; the result is its co_return value. If it failed, its exception is rethrown
    // in the caller.
    struct Awaiter {
        std::shared_ptr<RoutineCore> child;
        bool await_ready() const noexcept { return !child || child->done; }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> h) {
            return detail::startChildRoutine(*h.promise().core, child);
        }
        T await_resume() {
            if (child && child->error) std::rethrow_exception(child->error);
            if constexpr (!std::is_void_v<T>) {
                if constexpr (std::is_default_constructible_v<T>)
                    if (!child) return T{};  // an empty Routine gives a default value
                return *promiseOf(child).value;
            }
        }
    };
    Awaiter operator co_await() const& { return Awaiter{core_}; }
    Awaiter operator co_await() const&& { return Awaiter{core_}; }

private:
    explicit Routine(std::shared_ptr<RoutineCore> c) : core_(std::move(c)) {}
    static promise_type& promiseOf(const std::shared_ptr<RoutineCore>& c) {
        return std::coroutine_handle<promise_type>::from_address(c->handle.address()).promise();
    }
    promise_type& promise() const { return promiseOf(core_); }
    std::shared_ptr<RoutineCore> core_;
};

// A handle to a started routine, for stopRoutine; does not keep it alive.
struct RoutineHandle {
    std::weak_ptr<RoutineCore> core;
    bool running() const {
        auto c = core.lock();
        return c && c->scheduled && !c->done;
    }
};

// Suspends for `seconds` of scaled time. May be made once and awaited many times.
struct Wait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::registerWait(*h.promise().core, WaitKind::Time, seconds);
    }
    void await_resume() const noexcept {}
};

struct KindAwaiter {
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::registerWait(*h.promise().core, kind, 0);
    }
    void await_resume() const noexcept {}
};

inline KindAwaiter nextFrame() {
    return {WaitKind::NextFrame};
}
inline KindAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame};
}
inline KindAwaiter fixedStep() {
    return {WaitKind::FixedStep};
}

struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::registerUntil(*h.promise().core, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// Resumes in the delayed-call step of the first frame the predicate holds.
inline UntilAwaiter until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

}  // namespace nw
