// The systems the engine drives, in the order added, with a look-up by type that stays
// cheap when called every frame: the first answer for a type is kept (systems are only
// ever added), and a miss is searched again only once more systems came.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/TypeSlot.h"

namespace nw {

class SystemList {
public:
    template <class T>
    T& add(std::unique_ptr<T> s) {
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    // The first system that is a T (or derives from one), or null.
    template <class T>
    T* find() const {
        size_t i = detail::typeSlot<T>();
        if (i >= found_.size()) found_.resize(i + 1);
        Found& f = found_[i];
        if (!f.system && f.seen < systems_.size()) {
            for (size_t k = f.seen; k < systems_.size() && !f.system; ++k)
                f.system = dynamic_cast<T*>(systems_[k].get());
            f.seen = systems_.size();
        }
        return static_cast<T*>(f.system);
    }
    const std::vector<std::unique_ptr<EngineSystem>>& all() const { return systems_; }
    void clear() {
        systems_.clear();
        found_.clear();
    }

private:
    struct Found {
        void* system = nullptr;  // the T* found, kept as it was cast
        size_t seen = 0;         // systems searched so far
    };
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    mutable std::vector<Found> found_;
};

}  // namespace nw
