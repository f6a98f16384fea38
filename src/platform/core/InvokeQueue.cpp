// The delayed-call queue: slots are reused, so scheduling allocates nothing once warm;
// a cancelled call's heap entry is skipped when it comes up.
#include "platform/core/InvokeQueue.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"

namespace nw {

void InvokeQueue::add(Behaviour& target, const void* key, Call fn, double due, float rate,
                      const FrameClock& clock) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    if (byTarget_.size() >= sweepAt_) forgetGoneTargets();
    std::vector<uint32_t>& mine = byTarget_[targetKey(target.id())];
    Entry& e = slots_[slot];
    e = Entry{due,
              nextSeq_++,
              target.id(),
              key,
              std::move(fn),
              rate,
              clock.frame,
              static_cast<int>(clock.phase),
              static_cast<uint32_t>(mine.size()),
              true};
    mine.push_back(slot);
    heap_.push(Due{due, e.seq, slot});
    ++live_;
}

void InvokeQueue::release(uint32_t slot) {
    Entry& e = slots_[slot];
    auto it = byTarget_.find(targetKey(e.target));
    if (it != byTarget_.end()) {
        std::vector<uint32_t>& mine = it->second;
        uint32_t moved = mine.back();
        mine[e.posInTarget] = moved;
        slots_[moved].posInTarget = e.posInTarget;
        mine.pop_back();
        // A live behaviour keeps its (empty) list for its next call; a gone one's goes.
        if (mine.empty() && !detail::resolve(e.target)) byTarget_.erase(it);
    }
    e.fn = nullptr;
    e.live = false;
    free_.push_back(slot);
    --live_;
}

void InvokeQueue::forgetGoneTargets() {
    for (auto it = byTarget_.begin(); it != byTarget_.end();) {
        ObjectId id{static_cast<uint32_t>(it->first), static_cast<uint32_t>(it->first >> 32)};
        it = it->second.empty() && !detail::resolve(id) ? byTarget_.erase(it) : std::next(it);
    }
    // The next sweep waits until the table has doubled, so sweeps cost nothing per call.
    sweepAt_ = std::max<size_t>(kFirstSweep, byTarget_.size() * 2);
}

bool InvokeQueue::has(ObjectId target, const void* key) const {
    auto it = byTarget_.find(targetKey(target));
    if (it == byTarget_.end()) return false;
    for (uint32_t slot : it->second)
        if (!key || slots_[slot].key == key) return true;
    return false;
}

void InvokeQueue::drop(ObjectId target, const void* key) {
    auto it = byTarget_.find(targetKey(target));
    if (it == byTarget_.end()) return;
    std::vector<uint32_t> mine = it->second;  // release edits the list
    for (uint32_t slot : mine)
        if (!key || slots_[slot].key == key) release(slot);
}

void InvokeQueue::run(const FrameClock& clock) {
    std::vector<std::pair<uint64_t, uint32_t>> due;  // sequence number, slot
    std::vector<Due> later;
    const FrameClock now = clock;
    while (!heap_.empty() && heap_.top().due <= now.time) {
        Due top = heap_.top();
        heap_.pop();
        if (!current(top)) continue;  // cancelled, or moved on by its repeat
        const Entry& e = slots_[top.slot];
        if (now.eligible(e.regFrame, e.regPhase, Phase::Delayed))
            due.emplace_back(top.seq, top.slot);
        else
            later.push_back(top);
    }
    for (const Due& l : later) heap_.push(l);
    std::sort(due.begin(), due.end());  // the order they were scheduled
    for (auto [seq, slot] : due) {
        if (!slots_[slot].live || slots_[slot].seq != seq) continue;  // cancelled by a call
        auto* b = dynamic_cast<Behaviour*>(detail::resolve(slots_[slot].target));
        if (!b) {
            release(slot);
            continue;
        }
        // The call may cancel or schedule calls (and so reuse slots): it runs on its own copy.
        Call fn;
        Entry& e = slots_[slot];
        if (e.rate >= 0) {
            fn = e.fn;
            e.due += std::max(e.rate, 1e-4f);
            e.regFrame = clock.frame;
            e.regPhase = static_cast<int>(Phase::Delayed);
            heap_.push(Due{e.due, seq, slot});
        } else {
            fn = std::move(e.fn);
            release(slot);
        }
        fn(*b);
    }
}

void InvokeQueue::clear() {
    slots_.clear();
    free_.clear();
    heap_ = {};
    byTarget_.clear();
    sweepAt_ = kFirstSweep;
    live_ = 0;
}

}  // namespace nw
