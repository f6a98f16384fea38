// A 64-bit fingerprint of plain values (FNV-1a over their bytes), for telling whether what
// is drawn changed since the last frame.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace nw {

struct Signature {
    uint64_t value = 1469598103934665603ull;

    template <class T>
    Signature& add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) value = (value ^ b) * 1099511628211ull;
        return *this;
    }
};

}  // namespace nw
