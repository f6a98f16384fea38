// Listing, numbering and dropping objects and components.
#include "platform/core/ObjectRegistry.h"

#include <algorithm>

namespace nw {
namespace {

// Numbers objects and components from one rising counter and lists them by kind, by exact type and
// by frame hook, each list paired with a parallel list of sequence numbers. Dropping only nulls an
// entry, so walks by index stay valid while hooks destroy things; compact() closes the gaps later.
// Numbers are appended in rising order and keep it through compaction, which lets every lookup be
// a binary search.
template <class T>
void nullOut(std::vector<T*>& items, const std::vector<uint64_t>& seqs, uint64_t seq) {
    auto it = std::lower_bound(seqs.begin(), seqs.end(), seq);
    // The search gives the next higher number when seq is absent: 8 in 3, 7, 9 lands on 9. The
    // equality test makes that a no-op, so callers may try lists the item was never in.
    if (it != seqs.end() && *it == seq) items[static_cast<size_t>(it - seqs.begin())] = nullptr;
}

template <class T>
void compactList(std::vector<T*>& items, std::vector<uint64_t>& seqs) {
    size_t w = 0;
    for (size_t r = 0; r < items.size(); ++r) {
        if (items[r]) {
            // Kept entries slide down with their numbers: a, null, c with 3, 7, 9 becomes a, c
            // with 3, 9.
            items[w] = items[r];
            seqs[w] = seqs[r];
            ++w;
        }
    }
    items.resize(w);
    seqs.resize(w);
}

}  // namespace

void ObjectRegistry::addObject(GameObject& obj) {
    obj.seq_ = nextSeq_++;
    objects_.push_back(&obj);
    objectSeqs_.push_back(obj.seq_);
    Transform& t = obj.transform();
    t.seq_ = nextSeq_++;
    components_.push_back(&t);
    componentSeqs_.push_back(t.seq_);
    listByType(t, false);
}

void ObjectRegistry::listByType(Component& c, bool behaviour) {
    // Keyed by the dynamic type, so a component is listed under its exact class and not under its
    // bases.
    auto [it, fresh] = byType_.try_emplace(std::type_index(typeid(c)));
    Bucket& b = it->second;
    if (fresh) bucketOrder_.push_back(&b);
    b.items.push_back(&c);
    b.seqs.push_back(c.seq_);
    b.behaviour = behaviour;
}

void ObjectRegistry::dropByType(const Component& c) {
    auto it = byType_.find(std::type_index(typeid(c)));
    if (it != byType_.end()) nullOut(it->second.items, it->second.seqs, c.seq_);
}

Behaviour* ObjectRegistry::addComponent(Component& c) {
    c.seq_ = nextSeq_++;
    components_.push_back(&c);
    componentSeqs_.push_back(c.seq_);
    auto* b = dynamic_cast<Behaviour*>(&c);
    listByType(c, b != nullptr);
    if (!b) return nullptr;
    behaviours_.push_back(b);
    behaviourSeqs_.push_back(b->seq_);
    for (int h = 0; h < kFrameHookCount; ++h) {
        // Listed only under the hooks in its mask, so a frame walk does not visit behaviours
        // without that hook.
        if (!(b->frameHooks_ & frameHookBit(static_cast<FrameHook>(h)))) continue;
        hooked_[h].push_back(b);
        hookedSeqs_[h].push_back(b->seq_);
    }
    return b;
}

void ObjectRegistry::dropObject(const GameObject& obj) {
    nullOut(objects_, objectSeqs_, obj.seq_);
    for (const auto& c : obj.components()) {
        nullOut(components_, componentSeqs_, c->seq_);
        nullOut(behaviours_, behaviourSeqs_, c->seq_);
        dropByType(*c);
        for (int h = 0; h < kFrameHookCount; ++h) nullOut(hooked_[h], hookedSeqs_[h], c->seq_);
    }
    hasGaps_ = true;
}

void ObjectRegistry::dropComponent(const Component& c) {
    nullOut(components_, componentSeqs_, c.seq_);
    nullOut(behaviours_, behaviourSeqs_, c.seq_);
    dropByType(c);
    for (int h = 0; h < kFrameHookCount; ++h) nullOut(hooked_[h], hookedSeqs_[h], c.seq_);
    hasGaps_ = true;
}

void ObjectRegistry::compact() {
    if (!hasGaps_) return;
    // Compaction shifts indices, so it must not run during a walk over these lists.
    hasGaps_ = false;
    compactList(objects_, objectSeqs_);
    compactList(components_, componentSeqs_);
    compactList(behaviours_, behaviourSeqs_);
    for (int h = 0; h < kFrameHookCount; ++h) compactList(hooked_[h], hookedSeqs_[h]);
    for (auto& [type, b] : byType_) compactList(b.items, b.seqs);
}

size_t ObjectRegistry::firstBehaviourFrom(uint64_t seq) const {
    // Nulled entries keep their numbers, so gaps do not disturb the search. With nothing at or
    // after seq the result is the list size.
    auto it = std::lower_bound(behaviourSeqs_.begin(), behaviourSeqs_.end(), seq);
    return static_cast<size_t>(it - behaviourSeqs_.begin());
}

bool ObjectRegistry::matches(const Component& c, bool behaviour) {
    if (!c.gameObject().activeInHierarchy()) return false;
    // The cast is unchecked: behaviour may be true only when c really is a Behaviour.
    return !behaviour || static_cast<const Behaviour&>(c).enabled();
}

}  // namespace nw
