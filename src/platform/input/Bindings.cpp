// The actions' names, the default keys, moving a key between actions, and the stored text.
#include "platform/input/Bindings.h"

#include <algorithm>
#include <vector>

namespace nw {
namespace {

// Keeps each action's keys and pad button as one row of slots, and each analog control as the name
// of a pad axis. A set starts from the defaults; bind() and nextAxis() change it, with bind()
// first taking the key from whichever action of the same kind holds it. text() writes the whole
// set as one line, and fromText() lays such a line over fresh defaults, giving nothing back unless
// every entry reads. The names here are indexed by the value of Action, so both must keep the same
// order.
constexpr std::array<const char*, kActionCount> kNames = {
    "Throttle", "Brake",    "Left",      "Right",       "Handbrake",  "Nitro",
    "Camera",   "Reset",    "Pause",     "Screenshot",  "SlowMotion", "MenuUp",
    "MenuDown", "MenuLeft", "MenuRight", "MenuConfirm", "MenuBack"};

constexpr size_t kMaxText = 4096;

// Empty pieces are kept: ",LeftShift" cut at the comma gives "" and "LeftShift", so a key's place
// in the list is its slot number. The loop runs one step past the end to close the last piece,
// which means empty text gives one empty piece rather than none. The pieces are views into `text`
// and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == by) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

}  // namespace

const char* driveAxisName(DriveAxis a) {
    switch (a) {
        case DriveAxis::Steer:
            return "SteerAxis";
        case DriveAxis::Throttle:
            return "ThrottleAxis";
        default:
            return "BrakeAxis";
    }
}

// The first choice is the default the constructor takes, and nextAxis() steps in list order, so
// reordering a list changes both. The lists are static, so the reference stays valid after the
// call.
const std::vector<std::string>& driveAxisChoices(DriveAxis a) {
    static const std::vector<std::string> steer = {"PadLeftX", "PadRightX", ""};
    static const std::vector<std::string> pedal = {"PadRightTrigger", "PadLeftTrigger", ""};
    static const std::vector<std::string> brake = {"PadLeftTrigger", "PadRightTrigger", ""};
    return a == DriveAxis::Steer ? steer : a == DriveAxis::Throttle ? pedal : brake;
}

const char* actionName(Action a) {
    const int i = static_cast<int>(a);
    // Action::Count and other values out of range give "None", a name actionFromName() does not
    // accept.
    return i >= 0 && i < kActionCount ? kNames[static_cast<size_t>(i)] : "None";
}

std::optional<Action> actionFromName(std::string_view name) {
    for (int i = 0; i < kActionCount; ++i)
        if (name == kNames[static_cast<size_t>(i)]) return static_cast<Action>(i);
    return std::nullopt;
}

// Rests on the order of the enum: everything from MenuUp on counts as a menu action, so a new
// driving action has to go before MenuUp.
bool isMenuAction(Action a) {
    return static_cast<int>(a) >= static_cast<int>(Action::MenuUp);
}

Bindings::Bindings() {
    // Rows are stored as first key, second key, pad button, although the pad comes first in the
    // arguments. No key may appear twice below within one kind: fromText() starts from these rows
    // and refuses a shared key.
    auto set = [&](Action a, Key pad, Key first, Key second = Key::None) {
        slots_[static_cast<size_t>(a)] = {first, second, pad};
    };
    set(Action::Throttle, Key::PadRightTrigger, Key::UpArrow, Key::W);
    set(Action::Brake, Key::PadLeftTrigger, Key::DownArrow, Key::S);
    set(Action::Left, Key::PadLeft, Key::LeftArrow, Key::A);
    set(Action::Right, Key::PadRight, Key::RightArrow, Key::D);
    set(Action::Handbrake, Key::PadA, Key::Space);
    set(Action::Nitro, Key::PadB, Key::N, Key::LeftShift);
    set(Action::Camera, Key::PadX, Key::C);
    set(Action::Reset, Key::PadY, Key::R);
    set(Action::Pause, Key::PadStart, Key::Escape);
    set(Action::Screenshot, Key::PadBack, Key::P);
    set(Action::SlowMotion, Key::None, Key::T);
    set(Action::MenuUp, Key::PadUp, Key::UpArrow);
    set(Action::MenuDown, Key::PadDown, Key::DownArrow);
    set(Action::MenuLeft, Key::PadLeft, Key::LeftArrow);
    set(Action::MenuRight, Key::PadRight, Key::RightArrow);
    set(Action::MenuConfirm, Key::PadA, Key::Return, Key::Space);
    set(Action::MenuBack, Key::PadB, Key::Escape, Key::Backspace);
    for (int i = 0; i < kDriveAxisCount; ++i)
        axes_[static_cast<size_t>(i)] = driveAxisChoices(static_cast<DriveAxis>(i)).front();
}

void Bindings::nextAxis(DriveAxis a) {
    const auto& choices = driveAxisChoices(a);
    std::string& now = axes_[static_cast<size_t>(a)];
    auto it = std::find(choices.begin(), choices.end(), now);
    // Steering goes PadLeftX, PadRightX, none, then PadLeftX again; a name not in the list also
    // goes to the first.
    now = it == choices.end() || it + 1 == choices.end() ? choices.front() : *(it + 1);
}

const Bindings& Bindings::defaults() {
    static const Bindings d;
    return d;
}

bool Bindings::bound(Action a, Key k) const {
    // Empty slots hold Key::None, so without this test None would count as bound to any action
    // with a free slot.
    if (k == Key::None) return false;
    for (Key b : slots_[static_cast<size_t>(a)])
        if (b == k) return true;
    return false;
}

// Only the same kind is searched, in enum order. With the defaults, holder(Left, Space) is
// Handbrake, and MenuConfirm, which also has Space, is passed over.
std::optional<Action> Bindings::holder(Action a, Key k) const {
    for (int i = 0; i < kActionCount; ++i) {
        const auto other = static_cast<Action>(i);
        if (other != a && isMenuAction(other) == isMenuAction(a) && bound(other, k)) return other;
    }
    return std::nullopt;
}

void Bindings::bind(Action a, int slot, Key k) {
    if (slot < 0 || slot > kPadSlot) return;
    // Key::None is let through for every slot, since it clears a key or a pad button alike.
    if (k != Key::None && isPadKey(k) != (slot == kPadSlot)) return;
    if (k != Key::None) {
        // Each turn clears `k` from the action found, so holder() cannot return that one again and
        // the loop ends. With the defaults, bind(Brake, 0, W) leaves Throttle with UpArrow alone
        // and makes Brake's keys W and S.
        while (auto from = holder(a, k))
            for (Key& b : slots_[static_cast<size_t>(*from)])
                if (b == k) b = Key::None;
        // Not twice on the same action either.
        for (Key& b : slots_[static_cast<size_t>(a)])
            if (b == k) b = Key::None;
    }
    // Written after the clearing above, which would otherwise wipe the key just set.
    slots_[static_cast<size_t>(a)][static_cast<size_t>(slot)] = k;
}

std::string Bindings::text() const {
    std::string out;
    for (int i = 0; i < kActionCount; ++i) {
        if (i > 0) out += ';';
        out += kNames[static_cast<size_t>(i)];
        out += '=';
        // An empty first slot stays empty: "Nitro=,LeftShift/PadB".
        const auto& keys = slots_[static_cast<size_t>(i)];
        // The comma is written only with a second key, so one key gives "Pause=Escape/PadStart"
        // and a lone second key keeps its leading comma.
        if (keys[0] != Key::None) out += keyName(keys[0]);
        if (keys[1] != Key::None) out += "," + keyName(keys[1]);
        // Always the slash: text written before pads had a slot keeps their defaults.
        out += "/" + (keys[kPadSlot] != Key::None ? keyName(keys[kPadSlot]) : std::string());
    }
    for (int i = 0; i < kDriveAxisCount; ++i)
        out += std::string(";") + driveAxisName(static_cast<DriveAxis>(i)) + "=" +
               axes_[static_cast<size_t>(i)];
    return out;
}

// Everything is read into a local copy, so a bad entry late in the text leaves no half-changed set
// behind. Empty text and a trailing ';' both fail, as each yields an entry without '='.
std::optional<Bindings> Bindings::fromText(std::string_view text, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<Bindings> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > kMaxText) return fail("longer than " + std::to_string(kMaxText) + " bytes");
    // Unnamed actions keep their default keys and still take part in the clash check at the end:
    // "Brake=W" alone is refused because Throttle still holds W.
    Bindings b;
    std::array<bool, kActionCount> seen{};
    for (std::string_view entry : split(text, ';')) {
        const size_t eq = entry.find('=');
        if (eq == std::string_view::npos)
            return fail("'" + std::string(entry.substr(0, 40)) + "' is not ACTION=KEYS");
        // Axis names are tried before action names; they share the entry form, but their value is
        // a single axis name instead of a key list.
        bool axis = false;
        for (int d = 0; d < kDriveAxisCount; ++d) {
            const auto which = static_cast<DriveAxis>(d);
            if (entry.substr(0, eq) != driveAxisName(which)) continue;
            const auto& choices = driveAxisChoices(which);
            const std::string value(entry.substr(eq + 1));
            if (std::find(choices.begin(), choices.end(), value) == choices.end())
                return fail("'" + value.substr(0, 40) + "' is not a pad axis for " +
                            driveAxisName(which));
            b.axes_[static_cast<size_t>(d)] = value;
            axis = true;
        }
        if (axis) continue;
        const auto a = actionFromName(entry.substr(0, eq));
        if (!a) return fail("no action '" + std::string(entry.substr(0, eq).substr(0, 40)) + "'");
        const size_t i = static_cast<size_t>(*a);
        if (seen[i]) return fail(std::string(actionName(*a)) + " is named twice");
        seen[i] = true;
        // Naming an action drops both its default keys, so keys left out of the entry end up
        // unbound. The pad button is dropped only when there is a slash: "Nitro=N" keeps PadB,
        // "Nitro=N/" has none.
        b.slots_[i][0] = b.slots_[i][1] = Key::None;
        std::string_view list = entry.substr(eq + 1);
        if (const size_t slash = list.find('/'); slash != std::string_view::npos) {
            const std::string_view pad = list.substr(slash + 1);
            list = list.substr(0, slash);
            b.slots_[i][kPadSlot] = Key::None;
            if (!pad.empty()) {
                const auto k = keyFromName(pad);
                if (!k || !isPadKey(*k))
                    return fail("'" + std::string(pad.substr(0, 40)) + "' is not a pad button");
                b.slots_[i][kPadSlot] = *k;
            }
        }
        if (list.empty()) continue;
        const auto names = split(list, ',');
        // Empty pieces count here too, so "N,," is three and is refused.
        if (names.size() > kKeysPerAction)
            return fail(std::string(actionName(*a)) + " has more than two keys");
        for (size_t slot = 0; slot < names.size(); ++slot) {
            if (names[slot].empty()) continue;  // an empty slot
            const auto k = keyFromName(names[slot]);
            // Pad buttons are accepted only after the slash, the same split between slots that
            // bind() enforces.
            if (!k || *k == Key::None || isPadKey(*k))
                return fail("no key '" + std::string(names[slot].substr(0, 40)) + "'");
            b.slots_[i][slot] = *k;
        }
    }
    // Stored bindings never share a key within a kind: the panel moves keys, never copies.
    for (int i = 0; i < kActionCount; ++i)
        for (Key k : b.slots_[static_cast<size_t>(i)])
            if (k != Key::None &&
                (b.holder(static_cast<Action>(i), k) ||
                 b.slots_[static_cast<size_t>(i)][0] == b.slots_[static_cast<size_t>(i)][1]))
                return fail(keyName(k) + " is bound twice");
    return b;
}

}  // namespace nw
