// Runs a routine that yields a value and keeps that value in `result`, so a caller can
// await `coroutine` and then read the outcome. Keep it where it lives until it has ended
// (a local of the awaiting routine is).
#pragma once

#include <utility>

#include "platform/core/Routine.h"

namespace game {

template <class T>
class RoutineWithData {
public:
    explicit RoutineWithData(nw::Routine<T> target) : coroutine(run(std::move(target))) {}
    RoutineWithData(const RoutineWithData&) = delete;
    RoutineWithData& operator=(const RoutineWithData&) = delete;

    T result{};
    nw::Routine<> coroutine;

private:
    nw::Routine<> run(nw::Routine<T> target) { result = co_await target; }
};

}  // namespace game
