// The slot table behind ObjectId: freed slots bump their generation.
#include "platform/core/Object.h"

#include <vector>

namespace nw {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // index 0 is never handed out
    std::vector<uint32_t> free;
};

Table& table() {
    // Built on first use, so an Object constructed during static initialisation still finds its
    // table ready.
    static Table t;
    return t;
}

}  // namespace

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    id_ = ObjectId{index, t.slots[index].generation};
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    // An id {5, 1} goes stale here: slot 5 moves to generation 2, so resolve gives null for it
    // even once the slot is reused. Wrapping past the maximum skips 0, which default ids carry.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(id_.index);
}

namespace detail {
Object* resolve(ObjectId id) {
    Table& t = table();
    // A default id stops at index 0, and the size check prevents reading past the table.
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}
}  // namespace detail

}  // namespace nw
