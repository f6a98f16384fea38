// The touch controls' saved places, read and written, and laid out on the screen.
#include "game/vehicle/TouchPlaces.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

using nw::Rect;

namespace {

// Edges that touch, or cross by less than this, are no overlap: a rectangle pushed flush
// against another must count as clear of it whatever the rounding.
constexpr float kSlack = 0.01f;
// Limits on what the parser accepts; going past either one rejects the whole text.
constexpr size_t kMaxPlaces = 64;
constexpr size_t kMaxName = 64;

// Leaves out the space and the semicolon, which separate fields and entries in the saved text.
bool nameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The whole field must be used up, so "12a", " 12" and an empty field give nothing, as does a
// number too large for int. "-3" does parse and is left to the caller's range check.
std::optional<int> wholeNumber(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Empty parts are kept: "a;;b" gives three, and an empty text gives one. A doubled space therefore
// fails the parser's count of four fields. The parts are views into `s`, which must outlive them.
std::vector<std::string_view> split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(by, from);
        parts.push_back(s.substr(from, at == std::string_view::npos ? s.npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

Rect centred(float cx, float cy, float w, float h) {
    return {cx - w / 2, cy - h / 2, w, h};
}

// Moves rects[m] just clear of rects[o] (left, right, above or below it, kept inside the
// area), choosing the place that overlaps the fewest others, then the nearest. False when
// no such place is clear of rects[o].
bool pushClear(std::vector<Rect>& rects, size_t m, size_t o, const Rect& area) {
    const Rect a = rects[m], b = rects[o];
    Rect tries[4] = {a, a, a, a};
    tries[0].x = b.x - a.width;
    tries[1].x = b.x + b.width;
    tries[2].y = b.y - a.height;
    tries[3].y = b.y + b.height;
    bool found = false;
    Rect best{};
    int bestHits = 0;
    float bestMove = 0;
    for (Rect t : tries) {
        // Keeping it inside can push it back onto rects[o], so the overlap is tested only
        // afterwards.
        t = keptInside(t, area);
        if (overlaps(t, b)) continue;
        int hits = 0;
        for (size_t k = 0; k < rects.size(); ++k)
            if (k != m && k != o && overlaps(t, rects[k])) ++hits;
        const float move = std::abs(t.x - a.x) + std::abs(t.y - a.y);
        // Fewer hits come before distance: a free place 200 away beats one 10 away that covers
        // another control. On a full tie the earlier try stays.
        if (!found || hits < bestHits || (hits == bestHits && move < bestMove)) {
            found = true;
            best = t;
            bestHits = hits;
            bestMove = move;
        }
    }
    if (found) rects[m] = best;
    return found;
}

}  // namespace

// Writes the form parseTouchPlaces() reads: a control "gas" centred at 1100.4, 600 with size 120
// becomes "gas 1100 600 120". Names are written unchecked, so one with other characters than
// nameChar() allows could not be read back.
std::string touchPlacesText(const TouchPlaces& places) {
    std::string text;
    for (const auto& [name, p] : places) {
        if (!text.empty()) text += ';';
        text += name + ' ' + std::to_string(static_cast<int>(std::lround(p.x))) + ' ' +
                std::to_string(static_cast<int>(std::lround(p.y))) + ' ' + std::to_string(p.size);
    }
    return text;
}

// All or nothing: the first bad entry rejects the whole text, and `why` is written only then. An
// empty text is valid and means no saved places.
std::optional<TouchPlaces> parseTouchPlaces(const std::string& text, std::string* why) {
    auto fail = [&](std::string w) -> std::optional<TouchPlaces> {
        if (why) *why = std::move(w);
        return std::nullopt;
    };
    TouchPlaces places;
    if (text.empty()) return places;
    const auto entries = split(text, ';');
    if (entries.size() > kMaxPlaces) return fail("more than 64 controls");
    for (std::string_view entry : entries) {
        const auto f = split(entry, ' ');
        // Cut to 80 characters so a damaged text cannot flood the message.
        const std::string shown(entry.substr(0, 80));
        if (f.size() != 4) return fail("'" + shown + "' is not 'name x y size'");
        if (f[0].empty() || f[0].size() > kMaxName ||
            !std::all_of(f[0].begin(), f[0].end(), nameChar))
            return fail("'" + shown + "' does not start with a control's name");
        const auto x = wholeNumber(f[1]), y = wholeNumber(f[2]), size = wholeNumber(f[3]);
        if (!x || !y || !size)
            return fail("'" + shown + "' holds a value that is not a whole number");
        if (*x < 0 || *x > nw::kReferenceWidth || *y < 0 || *y > nw::kReferenceHeight)
            return fail("'" + shown + "' is off the 1280x720 screen");
        if (*size < kTouchMinSize || *size > kTouchMaxSize)
            return fail("'" + shown + "' has a size outside 60 to 160");
        const std::string name(f[0]);
        if (places.count(name)) return fail("'" + name + "' is named twice");
        places[name] = TouchPlace{static_cast<float>(*x), static_cast<float>(*y), *size};
    }
    return places;
}

// Each of the three settings is checked by itself, so a bad one falls back to its default while
// the others still count.
TouchSetup savedTouchSetup(const nw::PrefStore& store) {
    TouchSetup s;
    std::string bad;
    auto note = [&](const std::string& what) { bad += (bad.empty() ? "" : "; ") + what; };
    const int size = store.getInt(kTouchSizeKey, 100);
    if (size >= kTouchMinSize && size <= kTouchMaxSize)
        s.size = size;
    else
        note("TouchSize " + std::to_string(size) + " is not 60 to 160, 100 is used");
    const int left = store.getInt(kTouchLeftHandKey, 0);
    if (left == 0 || left == 1)
        s.leftHand = left == 1;
    else
        note("TouchLeftHand " + std::to_string(left) + " is not 0 or 1, the right hand is used");
    std::string why;
    if (auto places = parseTouchPlaces(store.getString(kTouchPlacesKey), &why))
        s.places = std::move(*places);
    else
        note("TouchPlaces cannot be read (" + why + "), the designed places are used");
    // Once a run for the same values: they are read again each time the controls show.
    static std::string told;
    if (!bad.empty() && bad != told) nw::Log::error("touch controls: " + bad);
    // Also set when nothing is wrong, so a fault that goes away and comes back is reported again.
    told = bad;
    return s;
}

// With no places the key is removed, which reads back as the designed layout.
void saveTouchPlaces(nw::PrefStore& store, const TouchPlaces& places) {
    if (places.empty())
        store.deleteKey(kTouchPlacesKey);
    else
        store.setString(kTouchPlacesKey, touchPlacesText(places));
}

// True only when they cross by more than the slack on both axes. A control from 0 to 100 and one
// starting at 100 cross by 0, so they are clear.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x + a.width - b.x > kSlack && b.x + b.width - a.x > kSlack &&
           a.y + a.height - b.y > kSlack && b.y + b.height - a.y > kSlack;
}

// std::clamp needs its upper bound no lower than its lower one; the max sees to that when the
// rectangle is larger than the area, which then sits at the left or top edge and sticks out on the
// far side.
Rect keptInside(Rect r, const Rect& area) {
    r.x = std::clamp(r.x, area.x, std::max(area.x, area.x + area.width - r.width));
    r.y = std::clamp(r.y, area.y, std::max(area.y, area.y + area.height - r.height));
    return r;
}

Rect placeControl(const TouchControl& c, const TouchPlace* place, const TouchSetup& setup,
                  float screenWidth, const Rect& area) {
    const Rect& d = c.designed;
    float cx = place ? place->x : d.x + d.width / 2;
    const float cy = place ? place->y : d.y + d.height / 2;
    const int own = place ? place->size : 100;
    // Both sizes are percentages multiplied as whole numbers: 120 and 110 give 132, a scale of
    // 1.32, while 120 and 150 give 180, held to 160.
    const float s =
        static_cast<float>(std::clamp(setup.size * own / 100, kTouchMinSize, kTouchMaxSize)) / 100;
    // Only the centre is mirrored: 200 on a width of 1280 becomes 1080. This comes before the
    // clamp, so the mirrored control is the one kept inside.
    if (setup.leftHand) cx = screenWidth - cx;
    return keptInside(centred(cx, cy, d.width * s, d.height * s), area);
}

// Goes over every pair until a pass moves nothing. Pushing one control clear can put it on
// another, so the passes are capped, at 24 for five controls, and an overlap may remain when there
// is no room.
void separate(std::vector<Rect>& rects, const Rect& area, int pinned) {
    const size_t n = rects.size();
    for (size_t pass = 0; pass < 4 * n + 4; ++pass) {
        bool moved = false;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                if (!overlaps(rects[i], rects[j])) continue;
                const bool jPinned = static_cast<int>(j) == pinned;
                // The later control of a pair gives way, unless it is the pinned one. If it cannot
                // get clear, the other is tried, and that may move even the pinned control.
                const size_t m = jPinned ? i : j, o = jPinned ? j : i;
                if (pushClear(rects, m, o, area) || pushClear(rects, o, m, area)) moved = true;
            }
        if (!moved) return;
    }
}

std::vector<Rect> arrangeTouch(const std::vector<TouchControl>& controls, const TouchSetup& setup,
                               float screenWidth, const Rect& area, int pinned) {
    std::vector<Rect> rects;
    rects.reserve(controls.size());
    for (const TouchControl& c : controls) {
        // Saved places are matched by name, so one without a control is ignored and a control
        // without one keeps its designed centre.
        auto it = setup.places.find(c.name);
        rects.push_back(placeControl(c, it == setup.places.end() ? nullptr : &it->second, setup,
                                     screenWidth, area));
    }
    // Runs after all are placed, since each was placed without regard to the others; the order
    // stays that of `controls`, which callers index by.
    separate(rects, area, pinned);
    return rects;
}

}  // namespace game
