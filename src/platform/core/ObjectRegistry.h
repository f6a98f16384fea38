// Every live object, component and behaviour of the loaded scenes in creation order, with
// the look-ups by type over them. Entries of destroyed things read null until compaction
// at the end of the frame, so a walk by index survives destruction under it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <utility>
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

    // Look-ups by type go over the components of each concrete type that is a T; which
    // concrete types those are is worked out once per type asked for, not per component.
    template <class T>
    T* findObjectOfType() const {
        T* best = nullptr;
        uint64_t bestSeq = 0;
        for (const Bucket* b : bucketsOf<T>()) {
            const Bucket& bucket = *b;
            for (size_t i = 0; i < bucket.items.size(); ++i) {
                if (best && bucket.seqs[i] > bestSeq) break;
                Component* c = bucket.items[i];
                if (c && matches(*c, bucket.behaviour)) {
                    best = as<T>(c);
                    bestSeq = bucket.seqs[i];
                    break;
                }
            }
        }
        return best;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<std::pair<uint64_t, T*>> found;
        const std::vector<const Bucket*>& buckets = bucketsOf<T>();
        for (const Bucket* b : buckets) {
            const Bucket& bucket = *b;
            for (size_t i = 0; i < bucket.items.size(); ++i) {
                Component* c = bucket.items[i];
                if (c && matches(*c, bucket.behaviour))
                    found.emplace_back(bucket.seqs[i], as<T>(c));
            }
        }
        if (buckets.size() > 1) std::sort(found.begin(), found.end());  // creation order
        std::vector<T*> out;
        out.reserve(found.size());
        for (const auto& f : found) out.push_back(f.second);
        return out;
    }

private:
    // The live components of one concrete type, in creation order.
    struct Bucket {
        std::vector<Component*> items;
        std::vector<uint64_t> seqs;
        bool behaviour = false;
    };
    // For one type asked for: the buckets seen so far that hold it, and those that were
    // empty when looked at (any one component tells a bucket's type; an empty one cannot).
    struct KindMatch {
        size_t seen = 0;
        std::vector<const Bucket*> yes, unknown;
    };
    template <class T>
    const std::vector<const Bucket*>& bucketsOf() const {
        KindMatch& k = kinds_[std::type_index(typeid(T))];
        for (; k.seen < bucketOrder_.size(); ++k.seen) k.unknown.push_back(bucketOrder_[k.seen]);
        for (size_t i = 0; i < k.unknown.size();) {
            const Bucket* b = k.unknown[i];
            auto sample = std::find_if(b->items.begin(), b->items.end(),
                                       [](const Component* c) { return c != nullptr; });
            if (sample == b->items.end()) {
                ++i;
                continue;
            }
            if (dynamic_cast<T*>(*sample)) k.yes.push_back(b);
            k.unknown[i] = k.unknown.back();
            k.unknown.pop_back();
        }
        return k.yes;
    }
    // A component already known to be a T.
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    // Active in the hierarchy and, for a behaviour, enabled.
    static bool matches(const Component& c, bool behaviour);
    void listByType(Component& c, bool behaviour);
    void dropByType(const Component& c);

    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
    std::vector<Behaviour*> behaviours_;
    // Parallel to the lists above, ascending, for binary search.
    std::vector<uint64_t> objectSeqs_;
    std::vector<uint64_t> componentSeqs_;
    std::vector<uint64_t> behaviourSeqs_;
    std::unordered_map<std::type_index, Bucket> byType_;  // nodes stay put as it grows
    std::vector<const Bucket*> bucketOrder_;              // every bucket, as made
    mutable std::unordered_map<std::type_index, KindMatch> kinds_;
    std::vector<Behaviour*> hooked_[kFrameHookCount];
    std::vector<uint64_t> hookedSeqs_[kFrameHookCount];
    uint64_t nextSeq_ = 1;
    bool hasGaps_ = false;
};

}  // namespace nw
