// Every live object, component and behaviour of the loaded scenes in creation order, with
// the look-ups by type over them. Entries of destroyed things read null until compaction
// at the end of the frame, so a walk by index survives destruction under it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameHooks.h"
#include "platform/core/GameObject.h"

namespace nw {

class ObjectRegistry {
public:
    // Numbers the object and its transform and lists them.
    void addObject(GameObject& obj);
    // Numbers the component and lists it; returns it as a behaviour if it is one.
    Behaviour* addComponent(Component& c);
    // Takes the object and its components off the lists.
    void dropObject(const GameObject& obj);
    void dropComponent(const Component& c);
    // Closes the gaps left by dropped entries.
    void compact();

    // The sequence number the next thing made will get.
    uint64_t nextSeq() const { return nextSeq_; }
    // The index in behaviours() of the first behaviour made at or after `seq`.
    size_t firstBehaviourFrom(uint64_t seq) const;
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    // The behaviours whose type overrides `hook`, in creation order (with the same null
    // entries as behaviours() until compaction).
    const std::vector<Behaviour*>& withHook(FrameHook hook) const {
        return hooked_[static_cast<size_t>(hook)];
    }
    const std::vector<GameObject*>& allObjects() const { return objects_; }

    template <class T>
    T* findObjectOfType() const {
        for (Component* c : components_)
            if (c && matches(*c))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && matches(*c))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

private:
    // Active in the hierarchy and, for a behaviour, enabled.
    static bool matches(const Component& c);

    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
    std::vector<Behaviour*> behaviours_;
    // Parallel to the lists above, ascending, for binary search.
    std::vector<uint64_t> objectSeqs_;
    std::vector<uint64_t> componentSeqs_;
    std::vector<uint64_t> behaviourSeqs_;
    std::vector<Behaviour*> hooked_[kFrameHookCount];
    std::vector<uint64_t> hookedSeqs_[kFrameHookCount];
    uint64_t nextSeq_ = 1;
    bool hasGaps_ = false;
};

}  // namespace nw
