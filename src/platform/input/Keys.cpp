// Key names for scripted input and logs.
#include "platform/input/Keys.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace nw {
namespace {

// Turns keys into names and names back into keys through one table, where a key's number is the
// index of its name. keyName reads the table directly; keyFromName lower-cases the request, swaps
// a few short forms for the table's spelling and searches for a match. The order must therefore
// follow the Key enum entry for entry: None is 0, A is 1, Alpha0 is 27, Space is 37. The array is
// sized by Key::Count, so a surplus name fails to compile, but a forgotten one compiles, shifts
// the names after it and leaves a null pointer in the last slot.
constexpr std::array<const char*, static_cast<int>(Key::Count)> kNames = {"None",
                                                                          "A",
                                                                          "B",
                                                                          "C",
                                                                          "D",
                                                                          "E",
                                                                          "F",
                                                                          "G",
                                                                          "H",
                                                                          "I",
                                                                          "J",
                                                                          "K",
                                                                          "L",
                                                                          "M",
                                                                          "N",
                                                                          "O",
                                                                          "P",
                                                                          "Q",
                                                                          "R",
                                                                          "S",
                                                                          "T",
                                                                          "U",
                                                                          "V",
                                                                          "W",
                                                                          "X",
                                                                          "Y",
                                                                          "Z",
                                                                          "Alpha0",
                                                                          "Alpha1",
                                                                          "Alpha2",
                                                                          "Alpha3",
                                                                          "Alpha4",
                                                                          "Alpha5",
                                                                          "Alpha6",
                                                                          "Alpha7",
                                                                          "Alpha8",
                                                                          "Alpha9",
                                                                          "Space",
                                                                          "Return",
                                                                          "Escape",
                                                                          "Tab",
                                                                          "Backspace",
                                                                          "LeftShift",
                                                                          "RightShift",
                                                                          "LeftControl",
                                                                          "RightControl",
                                                                          "LeftAlt",
                                                                          "RightAlt",
                                                                          "UpArrow",
                                                                          "DownArrow",
                                                                          "LeftArrow",
                                                                          "RightArrow",
                                                                          "F1",
                                                                          "F2",
                                                                          "F3",
                                                                          "F4",
                                                                          "F5",
                                                                          "F6",
                                                                          "F7",
                                                                          "F8",
                                                                          "F9",
                                                                          "F10",
                                                                          "F11",
                                                                          "F12",
                                                                          "Mouse0",
                                                                          "Mouse1",
                                                                          "Mouse2",
                                                                          "PadA",
                                                                          "PadB",
                                                                          "PadX",
                                                                          "PadY",
                                                                          "PadLeftShoulder",
                                                                          "PadRightShoulder",
                                                                          "PadStart",
                                                                          "PadBack",
                                                                          "PadUp",
                                                                          "PadDown",
                                                                          "PadLeft",
                                                                          "PadRight",
                                                                          "PadLeftTrigger",
                                                                          "PadRightTrigger"};

// Works on a copy, so neither the caller's text nor the table changes. keyFromName puts both sides
// of its comparison through here, which is what makes the match ignore case.
std::string lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, and a plain char above 127 is negative where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

// Resolves short forms first, then searches the table from the front: "Up" becomes "up", then
// "uparrow", and matches entry 48, Key::UpArrow. The whole name has to match, so surrounding
// spaces or a mere prefix find nothing. Table entries are lower-cased again on each call until one
// matches, a cost to keep in mind before calling this often.
std::optional<Key> keyFromName(std::string_view name) {
    std::string n = lower(name);
    // Short forms are compared after lower-casing, so both sides of these lines must be written in
    // lower case. The tests run one after another without else; that works because no replacement
    // is itself a short form further down.
    if (n == "up") n = "uparrow";
    if (n == "down") n = "downarrow";
    if (n == "left") n = "leftarrow";
    if (n == "right") n = "rightarrow";
    if (n == "enter") n = "return";
    if (n == "esc") n = "escape";
    // A lone digit means the number row: "7" becomes "alpha7", entry 34. The size test comes
    // first, so an empty name never has its first character examined, and "F1" or "Alpha1" pass
    // through unchanged.
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') n = "alpha" + n;
    // Starts at 1 to leave out None, so the text "None" counts as an unknown name and callers
    // never receive Key::None as a successful result.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (lower(kNames[i]) == n) return static_cast<Key>(i);
    // Reached for an empty or unknown name; the caller has to tell this apart from a key.
    return std::nullopt;
}

// Gives the table's own spelling, which keyFromName accepts again: Key::Return yields "Return"
// even if a script wrote "enter". Only "None" does not make the trip back.
std::string keyName(Key k) {
    int i = static_cast<int>(k);
    // The range test covers Key::Count and numbers cast to Key from elsewhere; they read as "None"
    // instead of indexing past the table.
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : "None";
}

}  // namespace nw
