// The behaviour kinds that scene data may name: how to add one to an object, how to find
// one already there, and its wiring table. The game fills one catalogue at start; the
// scene loader checks every name against it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Wiring.h"

namespace nw {

class BehaviourTypes {
public:
    struct Entry {
        std::string name;
        std::function<Behaviour&(GameObject&)> add;
        std::function<Behaviour*(GameObject&)> find;
        const WiringTable* table = nullptr;
    };

    // Registers T under `name`; T's table is `T::wiring()` when it declares one.
    template <class T>
    BehaviourTypes& add(const std::string& name) {
        static const WiringTable empty;
        const WiringTable* table = &empty;
        if constexpr (requires { T::wiring(); }) table = &T::wiring();
        return add<T>(name, *table);
    }
    // Registers T with a table declared elsewhere (for components of the engine layer).
    template <class T>
    BehaviourTypes& add(const std::string& name, const WiringTable& table) {
        entries_[name] =
            Entry{name, [](GameObject& o) -> Behaviour& { return o.addComponent<T>(); },
                  [](GameObject& o) -> Behaviour* { return o.getComponent<T>(); }, &table};
        return *this;
    }

    const Entry* find(const std::string& name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Entry>& entries() const { return entries_; }

private:
    std::map<std::string, Entry> entries_;
};

}  // namespace nw
