// Where the player put the touch controls: the layout screen's moves and sizes, the pause
// panel's overall size and left hand, how they are kept in the store and how they become
// the controls' rectangles on the screen, inside its free area and clear of each other.
//
// Saved keys: "TouchSize" (per cent, 60 to 160, every control), "TouchLeftHand" (0 or 1)
// and "TouchPlaces", one text of "name x y size" entries joined by ';': a control's centre
// in the 1280x720 layout as placed for the right hand (mirroring is applied on top) and its
// own size in per cent. A value that cannot be read is logged once and the defaults stand.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiRect.h"

namespace nw {
class PrefStore;
}

namespace game {

inline constexpr const char* kTouchSizeKey = "TouchSize";
inline constexpr const char* kTouchLeftHandKey = "TouchLeftHand";
inline constexpr const char* kTouchPlacesKey = "TouchPlaces";
inline constexpr int kTouchMinSize = 60, kTouchMaxSize = 160, kTouchSizeStep = 20;

struct TouchPlace {
    float x = 0, y = 0;  // centre, as for the right hand
    int size = 100;      // this control's own per cent, on top of the overall size
    bool operator==(const TouchPlace&) const = default;
};
using TouchPlaces = std::map<std::string, TouchPlace>;

// All the player chose, as read from the store.
struct TouchSetup {
    int size = 100;
    bool leftHand = false;
    TouchPlaces places;
};

// The text form of the places, and back; nullopt (and why) for text that is not one.
std::string touchPlacesText(const TouchPlaces& places);
std::optional<TouchPlaces> parseTouchPlaces(const std::string& text, std::string* why);

// Reads the three keys; each bad one is logged (once a run for the same values) and its
// default used.
TouchSetup savedTouchSetup(const nw::PrefStore& store);
// Writes the places, deleting the key when there are none.
void saveTouchPlaces(nw::PrefStore& store, const TouchPlaces& places);

struct TouchControl {
    std::string name;
    nw::Rect designed;  // the screen file's own place
};

bool overlaps(const nw::Rect& a, const nw::Rect& b);
// `r` moved by the least amount that puts it inside `area` (its top-left corner when it is
// larger than the area).
nw::Rect keptInside(nw::Rect r, const nw::Rect& area);

// One control's rectangle: its place (the designed one when it has none), sized about its
// centre by the overall and its own size together (held to 60..160 %), mirrored across
// `screenWidth` for the left hand, kept inside `area`.
nw::Rect placeControl(const TouchControl& c, const TouchPlace* place, const TouchSetup& setup,
                      float screenWidth, const nw::Rect& area);

// Moves rectangles apart until none overlaps another, each staying inside `area`, by the
// shortest moves it can find; `pinned` (an index, or -1) is moved only when nothing else
// can be. Rectangles that overlap nothing are left where they are.
void separate(std::vector<nw::Rect>& rects, const nw::Rect& area, int pinned = -1);

// The whole layout: every control placed, then separated.
std::vector<nw::Rect> arrangeTouch(const std::vector<TouchControl>& controls,
                                   const TouchSetup& setup, float screenWidth, const nw::Rect& area,
                                   int pinned = -1);

}  // namespace game
