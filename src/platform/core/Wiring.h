// What scene data may wire on a behaviour: its fields by name (objects, components, lists
// of them, plain values) and its operations by name. Each behaviour class declares its
// table next to itself; the scene loader resolves names once, at load, so nothing is looked
// up by string when a button is pressed.
//
//     // In the class: static const nw::WiringTable& wiring();
//     // Registered for scene data with BehaviourTypes::add<MainMenu>("MainMenu").
//     const nw::WiringTable& MainMenu::wiring() {
//         static const auto w = nw::Wiring<MainMenu>()
//             .ref(NW_NAMED(MainMenu, mainPanel))   // Ref<GameObject> or Ref<Component>
//             .list(NW_NAMED(MainMenu, levels))     // objects "levels[0]", "levels[1]", ...
//             .value(NW_NAMED(MainMenu, delay))     // a number, flag, text or list of them
//             .op(NW_NAMED(MainMenu, Play))         // void()
//             .op(NW_NAMED(MainMenu, SelectMode));  // void(int), argument given by the data
//         return w.table();
//     }
//
// NW_NAMED(T, member) is `"member", &T::member`: the name the data uses is the member's own,
// written once, so a renamed member cannot leave its data name behind. Write the pair out
// only where the data's name differs from the member's.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

#define NW_NAMED(Type, member) #member, &Type::member

namespace nw {

// A plain value read from scene data.
using WireValue = std::variant<std::monostate, double, bool, std::string, std::vector<double>,
                               std::vector<std::string>>;

// How names are found while one behaviour is wired: in its own object's subtree first, then
// in the whole scene. Errors go to the log with the file and the names.
// The object names the data gives a field: one name (a list field expands it to "name[0]",
// "name[1]", ...), or, for a list, the exact names of its items in order.
struct WireName {
    WireName(std::string b = {}, std::vector<std::string> i = {})
        : base(std::move(b)), items(std::move(i)) {}
    WireName(const char* b) : base(b) {}
    std::string base;
    std::vector<std::string> items;
};

struct WireContext {
    std::function<GameObject*(const std::string& name)> find;
    std::function<void(const std::string& message)> error;
};

// Converts a data value into a field's type; false (with `why`) when it does not fit.
bool wireConvert(const WireValue& v, float& out, std::string& why);
bool wireConvert(const WireValue& v, int& out, std::string& why);
bool wireConvert(const WireValue& v, bool& out, std::string& why);
bool wireConvert(const WireValue& v, std::string& out, std::string& why);
bool wireConvert(const WireValue& v, std::vector<float>& out, std::string& why);
bool wireConvert(const WireValue& v, std::vector<int>& out, std::string& why);
bool wireConvert(const WireValue& v, std::vector<std::string>& out, std::string& why);
bool wireConvert(const WireValue& v, Vec3& out, std::string& why);

namespace wiring_detail {
template <class R>
struct RefTarget;
template <class X>
struct RefTarget<Ref<X>> {
    using type = X;
};

// The component of type X on `o` (or the object itself when X is GameObject).
template <class X>
X* pick(GameObject& o) {
    if constexpr (std::is_same_v<X, GameObject>)
        return &o;
    else if constexpr (std::is_same_v<X, Transform>)
        return &o.transform();
    else
        return o.getComponent<X>();
}
}  // namespace wiring_detail

// The type-erased table the loader works with.
struct WiringTable {
    struct Field {
        std::string name;
        bool isValue = false;  // a plain value: set only when the data gives one
        // Object fields: resolves `name` (or the data's alias) through the context.
        std::function<bool(Behaviour&, const WireName&, const WireContext&)> wire;
        // Value fields.
        std::function<bool(Behaviour&, const WireValue&, std::string& why)> set;
        // Prefab fields (value fields too): templates built from the prefab files the data
        // names. Only the object loader, which knows the prefab files, sets them.
        bool isPrefab = false;
        std::function<bool(Behaviour&, std::vector<Template>, std::string& why)> setPrefabs;
    };
    struct Operation {
        std::string name;
        bool takesInt = false;
        std::function<void(Behaviour&, int)> call;
    };
    std::vector<Field> fields;
    std::vector<Operation> operations;

    const Field* field(const std::string& n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const Operation* operation(const std::string& n) const {
        for (const auto& o : operations)
            if (o.name == n) return &o;
        return nullptr;
    }
};

template <class T>
class Wiring {
public:
    // A single object or component field, found by object name.
    template <class R>
    Wiring&& ref(std::string name, R T::*member) && {
        using X = typename wiring_detail::RefTarget<R>::type;
        WiringTable::Field f;
        f.name = std::move(name);
        f.wire = [member](Behaviour& b, const WireName& wn, const WireContext& ctx) {
            const std::string& objectName = wn.base;
            GameObject* o = ctx.find(objectName);
            if (!o) {
                ctx.error("no object named \"" + objectName + "\"");
                return false;
            }
            X* x = wiring_detail::pick<X>(*o);
            if (!x) {
                ctx.error("object \"" + objectName + "\" has no component of the field's kind");
                return false;
            }
            static_cast<T&>(b).*member = Ref<X>(*x);
            return true;
        };
        table_.fields.push_back(std::move(f));
        return std::move(*this);
    }

    // A list field: objects named "name[0]", "name[1]", ... for as long as they exist.
    template <class R>
    Wiring&& list(std::string name, std::vector<R> T::*member) && {
        using X = typename wiring_detail::RefTarget<R>::type;
        WiringTable::Field f;
        f.name = std::move(name);
        f.wire = [member](Behaviour& b, const WireName& wn, const WireContext& ctx) {
            std::vector<R> items;
            const std::string& objectName = wn.base;
            for (size_t i = 0;; ++i) {
                std::string n = wn.items.empty()      ? objectName + "[" + std::to_string(i) + "]"
                                : i < wn.items.size() ? wn.items[i]
                                                      : std::string();
                if (n.empty()) break;
                GameObject* o = ctx.find(n);
                if (!o) {
                    if (wn.items.empty()) break;
                    ctx.error("no object named \"" + n + "\"");
                    return false;
                }
                X* x = wiring_detail::pick<X>(*o);
                if (!x) {
                    ctx.error("object \"" + o->name() + "\" has no component of the field's kind");
                    return false;
                }
                items.push_back(Ref<X>(*x));
            }
            if (items.empty()) {
                ctx.error("no object named \"" + objectName + "[0]\"");
                return false;
            }
            static_cast<T&>(b).*member = std::move(items);
            return true;
        };
        table_.fields.push_back(std::move(f));
        return std::move(*this);
    }

    // A plain value set by the data (number, flag, text, list of numbers, 3-vector).
    template <class V>
    Wiring&& value(std::string name, V T::*member) && {
        WiringTable::Field f;
        f.name = std::move(name);
        f.isValue = true;
        f.set = [member](Behaviour& b, const WireValue& v, std::string& why) {
            V out{};
            if (!wireConvert(v, out, why)) return false;
            static_cast<T&>(b).*member = std::move(out);
            return true;
        };
        table_.fields.push_back(std::move(f));
        return std::move(*this);
    }

    // A plain value set by the class's own rule (a curve from a few numbers, say).
    Wiring&& valueWith(std::string name,
                       std::function<bool(T&, const WireValue&, std::string& why)> fn) && {
        WiringTable::Field f;
        f.name = std::move(name);
        f.isValue = true;
        f.set = [fn = std::move(fn)](Behaviour& b, const WireValue& v, std::string& why) {
            return fn(static_cast<T&>(b), v, why);
        };
        table_.fields.push_back(std::move(f));
        return std::move(*this);
    }

    // A template the data names by its prefab file ("set": {"field": "blast"}).
    Wiring&& prefab(std::string name, Template T::*member) && {
        return std::move(*this).prefabField(
            std::move(name), [member](T& t, std::vector<Template> v, std::string& why) {
                if (v.size() != 1) {
                    why = "is not one prefab name";
                    return false;
                }
                t.*member = std::move(v.front());
                return true;
            });
    }
    // A list of templates: a list of prefab names, or {"prefab": name, "repeat": n}.
    Wiring&& prefabs(std::string name, std::vector<Template> T::*member) && {
        return std::move(*this).prefabField(std::move(name),
                                            [member](T& t, std::vector<Template> v, std::string&) {
                                                t.*member = std::move(v);
                                                return true;
                                            });
    }

    // A field wired by the class's own rule (records made of several objects, say).
    Wiring&& custom(std::string name,
                    std::function<bool(T&, const WireName&, const WireContext&)> fn) && {
        WiringTable::Field f;
        f.name = std::move(name);
        f.wire = [fn = std::move(fn)](Behaviour& b, const WireName& wn, const WireContext& ctx) {
            return fn(static_cast<T&>(b), wn, ctx);
        };
        table_.fields.push_back(std::move(f));
        return std::move(*this);
    }

    // The same with the one object name the data gives.
    Wiring&& custom(
        std::string name,
        std::function<bool(T&, const std::string& objectName, const WireContext&)> fn) && {
        return std::move(*this).custom(
            std::move(name),
            std::function<bool(T&, const WireName&, const WireContext&)>(
                [fn = std::move(fn)](T& t, const WireName& wn, const WireContext& ctx) {
                    return fn(t, wn.base, ctx);
                }));
    }

    Wiring&& op(std::string name, void (T::*fn)()) && {
        table_.operations.push_back(
            {std::move(name), false, [fn](Behaviour& b, int) { (static_cast<T&>(b).*fn)(); }});
        return std::move(*this);
    }
    Wiring&& op(std::string name, void (T::*fn)(int)) && {
        table_.operations.push_back(
            {std::move(name), true, [fn](Behaviour& b, int i) { (static_cast<T&>(b).*fn)(i); }});
        return std::move(*this);
    }

    const WiringTable& table() const { return table_; }

private:
    Wiring&& prefabField(std::string name,
                         std::function<bool(T&, std::vector<Template>, std::string&)> fn) && {
        WiringTable::Field f;
        f.name = std::move(name);
        f.isValue = true;
        f.isPrefab = true;
        f.set = [](Behaviour&, const WireValue&, std::string& why) {
            why = "names a prefab, which only an object file can set";
            return false;
        };
        f.setPrefabs = [fn = std::move(fn)](Behaviour& b, std::vector<Template> v,
                                            std::string& why) {
            return fn(static_cast<T&>(b), std::move(v), why);
        };
        table_.fields.push_back(std::move(f));
        return std::move(*this);
    }

    WiringTable table_;
};

}  // namespace nw
