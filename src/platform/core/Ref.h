// Ref<T>: the weak handle game code keeps to objects and components it does not own.
// It reads empty once its target is destroyed; dereferencing an empty one aborts in
// debug builds with the name the target last had.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

namespace nw {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    T* get() const { return ptr_ && detail::resolve(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // The same handle viewed as a derived type, empty if the target is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    ObjectId id() const { return id_; }

private:
    void reset(T* target) {
        ptr_ = target;
        id_ = target ? static_cast<const Object*>(target)->id() : ObjectId{};
#ifndef NDEBUG
        lastName_ = target ? static_cast<const Object*>(target)->objectName() : std::string();
#endif
    }

    T& deref() const {
        T* p = get();
        if (!p) {
#ifndef NDEBUG
            std::fprintf(stderr, "empty handle dereferenced (last target: '%s')\n",
                         lastName_.c_str());
#endif
            std::abort();
        }
        return *p;
    }

    T* ptr_ = nullptr;
    ObjectId id_{};
#ifndef NDEBUG
    std::string lastName_;
#endif
};

}  // namespace nw
