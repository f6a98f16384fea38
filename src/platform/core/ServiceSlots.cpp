// Registering and releasing services.
#include "platform/core/ServiceSlots.h"

#include <algorithm>

namespace nw {

void ServiceSlots::put(Slot& slot, void* ptr, void (*drop)(void*)) {
    Slot old = slot;
    slot = ptr ? Slot{ptr, drop, nextOrder_++} : Slot{};
    if (old.ptr) old.drop(old.ptr);
}

void ServiceSlots::clear() {
    // A service may use one registered before it while it goes.
    std::vector<Slot*> live;
    for (Slot& s : slots_)
        if (s.ptr) live.push_back(&s);
    std::sort(live.begin(), live.end(),
              [](const Slot* a, const Slot* b) { return a->order > b->order; });
    for (Slot* s : live) {
        Slot gone = *s;
        *s = Slot{};
        gone.drop(gone.ptr);
    }
}

}  // namespace nw
