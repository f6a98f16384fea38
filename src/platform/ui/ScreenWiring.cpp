// Binding screen buttons: each "click" resolved once, after the behaviours are wired, to
// the operation of a behaviour, so a press calls it directly.
#include <optional>
#include <sstream>

#include "platform/ui/ScreenBuild.h"

namespace nw::screen {

Behaviour* ScreenKeys::target(const BehaviourTypes::Entry& entry,
                              const objects::ObjectBuilder& built) const {
    // The builder's own answer wins, so a screen's button prefers a behaviour from the same load;
    // the scene is walked in its order only when the builder has none.
    if (Behaviour* b = built.firstAdded(entry)) return b;
    for (const auto& o : scene_.objects())
        if (Behaviour* b = entry.find(*o)) return b;
    return nullptr;
}

void ScreenKeys::bind(const BehaviourTypes& types, const objects::ObjectBuilder& built) {
    for (auto& c : clicks_) bindOne(types, built, c);
    // Emptied so that a second bind() cannot add the same listeners again. A click that failed is
    // dropped too, and its button simply gets no listener from it.
    clicks_.clear();
}

void ScreenKeys::bindOne(const BehaviourTypes& types, const objects::ObjectBuilder& built,
                         PendingClick& c) {
    // "Kind.Operation", "Kind.Operation(argument)", or "Kind@object.Operation..." for the
    // behaviour of that kind on the named object.
    const std::string& s = c.click;
    size_t dot = s.find('.');
    size_t open = s.find('(');
    // Rejecting a parenthesis before the dot also keeps open - dot - 1 below from wrapping.
    if (dot == std::string::npos || dot == 0 || (open != std::string::npos && open < dot)) {
        error(c.where, "\"click\" is not Kind.Operation: \"" + s + "\"");
        return;
    }
    std::string kind = s.substr(0, dot);
    std::string onObject;
    if (size_t at = kind.find('@'); at != std::string::npos) {
        onObject = kind.substr(at + 1);
        kind = kind.substr(0, at);
    }
    // In "Shop.Buy(3)" dot is 4 and open is 8, so three characters from index 5 give "Buy".
    const std::string opName =
        s.substr(dot + 1, open == std::string::npos ? std::string::npos : open - dot - 1);
    std::optional<int> arg;
    if (open != std::string::npos) {
        if (s.back() != ')') {
            error(c.where, "\"click\" argument is not closed: \"" + s + "\"");
            return;
        }
        // The check above put a ')' after the '(', so this length is at least 0. "Shop.Buy(3)" has
        // 11 characters: 11 - 8 - 2 = 1, the "3". Empty parentheses leave nothing to read and fail
        // below.
        std::istringstream in(s.substr(open + 1, s.size() - open - 2));
        int v = 0;
        // Spaces around the number pass, but "3x" and "3.5" leave characters behind and fail, as
        // does a number too large for int.
        if (!(in >> v) || !(in >> std::ws).eof()) {
            error(c.where, "\"click\" argument is not a whole number: \"" + s + "\"");
            return;
        }
        arg = v;
    }
    const BehaviourTypes::Entry* entry = types.find(kind);
    if (!entry) {
        error(c.where, "\"click\" names an unknown behaviour kind \"" + kind + "\"");
        return;
    }
    const WiringTable::Operation* op = entry->table->operation(opName);
    if (!op) {
        error(c.where, "\"" + kind + "\" has no operation \"" + opName + "\"");
        return;
    }
    // Checked both ways, so the 0 put in for a missing argument below reaches only operations that
    // take none.
    if (op->takesInt != arg.has_value()) {
        error(c.where, "\"" + kind + "." + opName + "\" " +
                           (op->takesInt ? "needs a whole-number argument" : "takes no argument"));
        return;
    }
    Behaviour* t = nullptr;
    if (onObject.empty()) {
        t = target(*entry, built);
    } else if (GameObject* o = scene_.findAny(onObject)) {
        // A named object is searched by itself, with no fallback to the rest of the scene.
        t = entry->find(*o);
    } else {
        error(c.where, "\"click\" names no object \"" + onObject + "\"");
        return;
    }
    if (!t) {
        error(c.where, "no \"" + kind + "\" in the scene for \"" + s + "\"");
        return;
    }
    // The listener outlives the pending click, so it captures its own copies. The reference is
    // tested at each press, because the behaviour may be gone before the button is.
    Ref<Behaviour> ref(*t);
    auto call = op->call;
    int a = arg.value_or(0);
    c.button->addListener([ref, call, a] {
        if (ref) call(*ref.get(), a);
    });
}

}  // namespace nw::screen
