// Package-name checks and the store's details address.
#include "game/promo/StoreLinks.h"

namespace game {

namespace {
// Checks an id in one pass over its characters and builds a store address only from an id that
// passes. The letter and digit tests compare ASCII ranges, so the locale has no influence.
bool letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

bool isPlainPackageName(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    bool partStart = true;
    for (char c : id) {
        if (c == '.') {
            if (partStart) return false;  // empty part
            partStart = true;
            continue;
        }
        if (partStart) {
            if (!letter(c)) return false;
            partStart = false;
            ++parts;
        } else if (!letter(c) && !digit(c) && c != '_') {
            return false;
        }
    }
    // partStart is still true after a trailing dot: "com.a." fails for that, "com" fails with one
    // part, and "com.a_1" passes with two.
    return !partStart && parts >= 2;
}

std::string storeDetailsAddress(const std::string& id) {
    if (!isPlainPackageName(id)) return {};
    return "https://play.google.com/store/apps/details?id=" + id;
}

}  // namespace game
