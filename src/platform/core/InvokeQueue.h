// Delayed calls waiting for their time: entries in reused slots, a heap by due time, and
// each behaviour's own calls listed apart, so that no call's cost grows with how many
// others wait.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/core/Object.h"

namespace nw {

class Behaviour;

class InvokeQueue {
public:
    using Call = std::function<void(Behaviour&)>;

    // `rate` below 0: once; otherwise again every `rate` seconds after the first.
    void add(Behaviour& target, const void* key, Call fn, double due, float rate,
             const FrameClock& clock);
    // Any of the target's calls, or only those of `key` when it is not null.
    bool has(ObjectId target, const void* key) const;
    void drop(ObjectId target, const void* key);
    size_t size() const { return live_; }
    // Runs the calls that are due, in the order they were scheduled; calls scheduled in
    // this same step wait for the next frame.
    void run(const FrameClock& clock);
    void clear();

private:
    struct Entry {
        double due = 0;
        uint64_t seq = 0;
        ObjectId target;
        const void* key = nullptr;
        Call fn;
        float rate = -1;
        long regFrame = 0;
        int regPhase = 0;
        uint32_t posInTarget = 0;  // index in its target's list
        bool live = false;
    };
    struct Due {
        double due;
        uint64_t seq;
        uint32_t slot;
        bool operator>(const Due& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    static uint64_t targetKey(ObjectId id) {
        return (static_cast<uint64_t>(id.generation) << 32) | id.index;
    }
    bool current(const Due& d) const {
        return d.slot < slots_.size() && slots_[d.slot].live && slots_[d.slot].seq == d.seq &&
               slots_[d.slot].due == d.due;
    }
    void release(uint32_t slot);
    // Drops the empty lists of behaviours that are gone (a live one keeps its list).
    void forgetGoneTargets();
    static constexpr size_t kFirstSweep = 1024;

    std::vector<Entry> slots_;
    std::vector<uint32_t> free_;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> heap_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> byTarget_;
    size_t sweepAt_ = kFirstSweep;
    uint64_t nextSeq_ = 1;
    size_t live_ = 0;
};

}  // namespace nw
