// The menu car's two poses: on the menu's spot, and back in the garage row.
#include "game/menus/MenuCar.h"

#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/math/Math.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace {

// Slides the whole garage row so that one car's slot lies at x 0, then sets that car either on the
// menu's spot or on the turntable; the car number comes from the saved choice and falls back to 0.
constexpr float kMenuYaw = -10.22f;
constexpr float kTurntableYaw = 36.17f;

nw::Ref<nw::GameObject> car(const std::vector<nw::Ref<nw::GameObject>>& vehicles, int n) {
    if (n < 0 || static_cast<size_t>(n) >= vehicles.size()) return {};
    return vehicles[static_cast<size_t>(n)];
}

void rowAt(const nw::Ref<nw::GameObject>& row, int n) {
    // Car 3 puts the row at x = -60, which cancels that car's own offset of 3 * 20.
    if (row) row->transform().setPosition({-kGarageRowSpacing * static_cast<float>(n), 0, 0});
}

}  // namespace

int menuCarNumber(int vehicleCount) {
    auto& prefs = nw::prefs();
    const int n = prefs.getInt(keys::CurrentVehicle);
    // Number 0 is accepted without an ownership flag, so it can also stand in for a number out of
    // range.
    if (n <= 0 || n >= vehicleCount) return 0;
    return prefs.getInt(keys::vehicle(n)) != 0 ? n : 0;
}

nw::Ref<nw::GameObject> putCarOnMenuSpot(const nw::Ref<nw::GameObject>& row,
                                         const std::vector<nw::Ref<nw::GameObject>>& vehicles,
                                         int n) {
    auto c = car(vehicles, n);
    if (!c) return {};
    // The row moves before the car: a car attached to the row would otherwise be carried off the
    // spot again.
    rowAt(row, n);
    c->transform().setPositionAndRotation(kMenuSpot, nw::Quat::euler(0, kMenuYaw, 0));
    return c;
}

void putCarOnTurntable(const nw::Ref<nw::GameObject>& row,
                       const std::vector<nw::Ref<nw::GameObject>>& vehicles, int n) {
    rowAt(row, n);
    if (auto c = car(vehicles, n))
        c->transform().setPositionAndRotation(kTurntable, nw::Quat::euler(0, kTurntableYaw, 0));
}

}  // namespace game
