// Waking, activation, starts and destruction. Hooks run in creation order; a hook may make
// or destroy things, so every walk goes by index or by handle.
#include "platform/core/Lifecycle.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace nw {

namespace detail {

// Turns attachment, activation, enabling and destroy requests into hook calls on behaviours. Three
// flags on the behaviour hold the shared state: awoken_, started_ and live_, the last telling that
// onEnable is not yet matched by an onDisable. Each flag changes before its hook runs, so a hook
// that leads back here does not run twice. New behaviours wait while a build is open, and endBuild
// wakes them; enabling queues a start for runPendingStarts. Destroy requests only queue ids until
// processDestroys, where retire runs hooks, stops routines, unlists the objects and then deletes
// them.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}

}  // namespace detail

namespace {

std::vector<Behaviour*> behavioursOf(const std::vector<GameObject*>& objs) {
    std::vector<Behaviour*> out;
    for (GameObject* o : objs)
        for (const auto& c : o->components())
            if (auto* b = detail::componentAs<Behaviour>(c.get())) out.push_back(b);
    // The objects come in hierarchy order, which can differ from creation order after reparenting,
    // so the hook order is set here.
    std::sort(out.begin(), out.end(), [](const Behaviour* a, const Behaviour* b) {
        return a->creationSeq() < b->creationSeq();
    });
    return out;
}

}  // namespace

uint64_t Lifecycle::beginBuild() {
    uint64_t start = objects_.nextSeq();
    // Only the outermost build sets the start. With an outer build from 40 and a nested one from
    // 55, buildStart_ stays 40, the inner endBuild wakes nothing and the outer one wakes
    // everything from 40 on.
    if (buildDepth_++ == 0) buildStart_ = start;
    return start;
}

void Lifecycle::endBuild(uint64_t start) {
    // The depth drops before waking, so a component attached by an awake hook is no longer
    // deferred and wakes at once.
    if (--buildDepth_ == 0) wake(start);
}

GameObject& Lifecycle::instantiate(Scene& into, const Template& t, Transform* parent,
                                   const Vec3* pos, const Quat* rot) {
    uint64_t start = beginBuild();
    GameObject& root = t(into);
    // Parent and pose are set while the build is still open, so awake and onEnable already see
    // them.
    if (parent) root.transform().setParent(parent, false);
    if (pos) root.transform().setPosition(*pos);
    if (rot) root.transform().setRotation(*rot);
    endBuild(start);
    return root;
}

void Lifecycle::componentAttached(Component& c) {
    Behaviour* b = objects_.addComponent(c);
    if (!b) return;
    // A deferred behaviour is left to wake(), one on an inactive object to setSubtreeActive.
    if (!deferred(*b) && c.gameObject().activeInHierarchy()) wakeBehaviour(*b);
}

void Lifecycle::wake(uint64_t fromSeq) {
    const std::vector<Behaviour*>& list = objects_.behaviours();
    // Index loop: waking may create more behaviours, which are woken in turn.
    for (size_t i = objects_.firstBehaviourFrom(fromSeq); i < list.size(); ++i) {
        // Dropped behaviours leave null entries. One that already woke on attachment is met again
        // here, and its flags make the second call do nothing.
        Behaviour* b = list[i];
        if (b && b->gameObject().activeInHierarchy()) wakeBehaviour(*b);
    }
}

void Lifecycle::wakeBehaviour(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        b.awake();
        // If awake deactivated its own object, onEnable waits; the next activation comes back
        // through here and skips awake.
        if (!b.gameObject().activeInHierarchy()) return;
    }
    if (b.enabled_ && !b.live_) {
        b.live_ = true;
        b.onEnable();
        // Queued as a handle, since the behaviour may be destroyed before its start comes up.
        if (!b.started_) pendingStart_.push_back(Ref<Behaviour>(b));
    }
}

void Lifecycle::behaviourEnabledChanged(Behaviour& b) {
    // Nothing is owed yet in these cases: wakeBehaviour reads enabled_ itself once the object is
    // active.
    if (!b.awoken_ || !b.gameObject().activeInHierarchy()) return;
    if (b.enabled_) {
        if (!b.live_) {
            b.live_ = true;
            b.onEnable();
            if (!b.started_) pendingStart_.push_back(Ref<Behaviour>(b));
        }
    } else if (b.live_) {
        b.live_ = false;
        b.onDisable();
    }
}

void Lifecycle::activeChanged(GameObject& obj) {
    Transform* p = obj.transform().parent();
    setSubtreeActive(obj, p ? p->gameObject().activeInHierarchy() : true);
}

void Lifecycle::setSubtreeActive(GameObject& root, bool parentActive) {
    std::vector<GameObject*> on, off;
    // All flags in the subtree are settled before any hook runs, so hooks see the final state. A
    // child whose own activeSelf_ is false stays inactive under an activated parent, and so does
    // everything below it.
    auto walk = [&](auto& self, GameObject& o, bool pa) -> void {
        bool now = pa && o.activeSelf_;
        if (now != o.activeInHierarchy_) {
            o.activeInHierarchy_ = now;
            (now ? on : off).push_back(&o);
        }
        for (Transform* c : o.transform().children()) self(self, c->gameObject(), now);
    };
    walk(walk, root, parentActive);
    if (!off.empty()) {
        for (Behaviour* b : behavioursOf(off)) {
            if (b->live_) {
                b->live_ = false;
                b->onDisable();
            }
        }
        scheduler_.stopRoutinesOnObjects(off);
    }
    if (!on.empty()) {
        // Checked again for each behaviour, because an earlier hook in this loop may have
        // deactivated its object.
        for (Behaviour* b : behavioursOf(on))
            if (!deferred(*b) && b->gameObject().activeInHierarchy()) wakeBehaviour(*b);
    }
}

void Lifecycle::runPendingStarts() {
    // By index, with the size read each time: a start may enable or create behaviours, and those
    // queued meanwhile start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        // A behaviour disabled and enabled again before its start is queued twice; started_ stops
        // the second entry.
        if (!b || b->started_ || !b->awoken_) continue;
        // Skipping loses nothing although the queue is cleared below: started_ stays false, so the
        // next onEnable queues the start again.
        if (!b->enabled_ || !b->gameObject().activeInHierarchy()) continue;
        b->started_ = true;
        b->start();
    }
    pendingStart_.clear();
}

void Lifecycle::requestDestroy(Object& target, float delay) {
    if (delay > 0) {
        // The due time is fixed now: a delay of 2 asked for at time 10 comes up once the clock
        // reaches 12. destroyPending_ stays unset until then.
        delayedDestroys_.push_back(DelayedDestroy{clock_.time + delay, target.id()});
        return;
    }
    if (auto* o = dynamic_cast<GameObject*>(&target)) o->destroyPending_ = true;
    pendingDestroy_.push_back(target.id());
}

void Lifecycle::runDelayedDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= clock_.time) {
            // With delay 0 the request goes to pendingDestroy_, so the list walked here does not
            // grow. A target already gone is just forgotten.
            if (Object* o = detail::resolve(delayedDestroys_[i].target)) requestDestroy(*o, 0);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void Lifecycle::processDestroys() {
    while (!pendingDestroy_.empty()) {
        // The queue is emptied before any hook runs; requests made by hooks form the next batch,
        // and the loop goes on until none are left.
        std::vector<ObjectId> batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Objects go together, so a frame that destroys many pays for one pass over the lists.
        std::vector<GameObject*> roots;
        for (ObjectId id : batch) {
            Object* o = detail::resolve(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                roots.push_back(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                // A component whose object is also going is left to retire, which gives it its
                // hooks along with the rest of the object.
                if (!c->gameObject().destroyPending_) destroyComponentNow(*c);
            }
        }
        if (!roots.empty()) retire(roots, nullptr);
    }
}

void Lifecycle::retire(const std::vector<GameObject*>& roots, Scene* unloading) {
    // Everything under the roots (and, for an unloading scene, everything in it) goes, including
    // what the hooks below make there; hooks that keep making objects are cut off after a few
    // rounds and the rest goes without hooks.
    std::vector<GameObject*> doomed;
    std::unordered_set<const GameObject*> inDoomed;
    auto gather = [&] {
        std::vector<GameObject*> found;
        for (GameObject* r : roots)
            if (inDoomed.insert(r).second) doomed.push_back(r);
        if (unloading)
            for (const auto& o : unloading->objects_)
                if (inDoomed.insert(o.get()).second) doomed.push_back(o.get());
        // doomed grows while it is walked, so descendants at any depth are reached. inDoomed keeps
        // out duplicates, such as a root asked for twice or lying under another root.
        for (size_t i = 0; i < doomed.size(); ++i)
            for (Transform* c : doomed[i]->transform().children())
                if (inDoomed.insert(&c->gameObject()).second) doomed.push_back(&c->gameObject());
    };
    std::unordered_set<const Behaviour*> hooked;
    constexpr int kMaxRounds = 8;
    for (int round = 0; round < kMaxRounds; ++round) {
        size_t before = doomed.size();
        gather();
        // Later rounds are only for objects the previous hooks made; when none turned up, the
        // hooks are done.
        if (round > 0 && doomed.size() == before) break;
        // Destroyed hierarchies get their hooks one after the other, in the order destroy was
        // asked for; an unloading scene goes as one.
        std::vector<std::vector<Behaviour*>> groups;
        if (round == 0 && !unloading) {
            for (GameObject* r : roots) {
                std::vector<GameObject*> sub;
                detail::collectSubtree(*r, sub);
                groups.push_back(behavioursOf(sub));
            }
        }
        groups.push_back(behavioursOf(doomed));  // the rest, in creation order
        for (auto& group : groups) {
            std::vector<Ref<Behaviour>> refs;
            // hooked lasts across groups and rounds, so the catch-all group below the per-root
            // ones does not repeat a behaviour's hooks.
            for (Behaviour* b : group)
                if (hooked.insert(b).second) refs.emplace_back(b);
            for (auto& r : refs) {
                if (r && r->live_) {
                    r->live_ = false;
                    r->onDisable();
                }
            }
            // A second pass, so every onDisable of the group comes before its first onDestroy. A
            // behaviour that never woke gets no onDestroy.
            for (auto& r : refs)
                if (r && r->awoken_) r->onDestroy();
        }
    }
    // Picks up what the last round's hooks made; these objects go without hooks.
    gather();

    // Routine frames go while their owners still exist: their locals may point at them.
    scheduler_.stopRoutinesOnObjects(doomed);
    scheduler_.releaseStopped();

    for (GameObject* o : doomed) {
        Transform& t = o->transform();
        // Only links to a surviving parent need cutting; links between doomed objects go with
        // them.
        if (t.parent_ && !inDoomed.count(&t.parent_->gameObject())) {
            auto& sib = t.parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
            t.parent_ = nullptr;
        }
        objects_.dropObject(*o);
    }
    // Take them out of their scenes, then delete children before parents.
    std::unordered_set<Scene*> scenes;
    for (GameObject* o : doomed) scenes.insert(o->scene_);
    std::unordered_set<const GameObject*> owned;
    for (Scene* sc : scenes) {
        auto& list = sc->objects_;
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (inDoomed.count(list[r].get())) {
                // Ownership leaves the scene list here without deleting, so no object is freed
                // while the list is being compacted.
                owned.insert(list[r].release());
            } else {
                if (w != r) list[w] = std::move(list[r]);
                ++w;
            }
        }
        list.resize(w);
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        if (owned.count(*it)) delete *it;
}

void Lifecycle::destroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::error("a transform cannot be destroyed apart from its object: " + c.name());
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        Ref<Behaviour> r(b);
        if (b->live_) {
            b->live_ = false;
            b->onDisable();
        }
        if (r && b->awoken_) b->onDestroy();
        // The hooks may have ended the behaviour; the handle tells, and c must not be touched
        // after that.
        if (!r) return;
        scheduler_.stopRoutinesOf(b->id());
        scheduler_.releaseStopped();
    }
    // Unlisted while c still exists, since the registry looks it up by its sequence number and
    // dynamic type.
    objects_.dropComponent(c);
    auto& list = c.gameObject().components_;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (found != list.end()) list.erase(found);
}

}  // namespace nw
