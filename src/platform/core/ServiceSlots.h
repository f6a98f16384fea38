// Services the app registers with the engine (the saved store, the input state, ...),
// kept by type in slots so the core holds them without knowing what they are.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/TypeSlot.h"

namespace nw {

class ServiceSlots {
public:
    ServiceSlots() = default;
    ~ServiceSlots() { clear(); }
    ServiceSlots(const ServiceSlots&) = delete;
    ServiceSlots& operator=(const ServiceSlots&) = delete;

    template <class T>
    T* find() const {
        size_t i = detail::typeSlot<T>();
        return i < slots_.size() ? static_cast<T*>(slots_[i].ptr) : nullptr;
    }
    // Takes `service` in, replacing (and deleting) any earlier one of that type.
    template <class T>
    T& provide(std::unique_ptr<T> service) {
        size_t i = detail::typeSlot<T>();
        if (i >= slots_.size()) slots_.resize(i + 1);
        T* raw = service.release();
        put(slots_[i], raw, [](void* p) { delete static_cast<T*>(p); });
        return *raw;
    }
    // Deletes the service of that type, if there is one.
    template <class T>
    void drop() {
        size_t i = detail::typeSlot<T>();
        if (i < slots_.size()) put(slots_[i], nullptr, nullptr);
    }
    // Deletes every service, the last registered first.
    void clear();

private:
    struct Slot {
        void* ptr = nullptr;
        void (*drop)(void*) = nullptr;
        unsigned long order = 0;
    };
    void put(Slot& slot, void* ptr, void (*drop)(void*));
    std::vector<Slot> slots_;
    unsigned long nextOrder_ = 1;
};

}  // namespace nw
