// Identity of engine objects: every scene object and component holds a slot in a
// generation-checked table, so weak handles (Ref) can tell when their target is gone.
#pragma once

#include <cstdint>
#include <string>

namespace nw {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // The name shown in logs and in the abort message of an empty handle.
    virtual const std::string& objectName() const = 0;

private:
    ObjectId id_;
};

namespace detail {
// The live object behind an id, or null if it was destroyed (or never existed).
Object* resolve(ObjectId id);
}  // namespace detail

}  // namespace nw
