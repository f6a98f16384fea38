// Walking a lane's legs; a leg of no length is stepped over.
#include "game/traffic/LaneGlide.h"

#include <algorithm>

namespace game {

namespace {
// At the last point of an open lane this is 0, since nextPoint gives that same point back.
float legLength(const LaneLine& lane, size_t from) {
    return nw::distance(lane.points[from], lane.points[nextPoint(lane, from)]);
}
}  // namespace

size_t previousPoint(const LaneLine& lane, size_t i) {
    if (i > 0) return i - 1;
    // The empty check keeps size() - 1 from wrapping round to a huge index.
    return lane.closed && !lane.points.empty() ? lane.points.size() - 1 : 0;
}

size_t nextPoint(const LaneLine& lane, size_t i) {
    const size_t n = lane.points.size();
    if (i + 1 < n) return i + 1;
    return lane.closed ? 0 : i;
}

// With legs of 5 m and 3 m, a spot 4 m along the first moved 3 m reads 7, gives up 5 and ends 2 m
// along the second. It never steps back a leg; pointOnLane does that itself.
bool advance(const LaneLine& lane, LaneSpot& spot, float metres) {
    if (lane.points.size() < 2) return false;
    spot.along += metres;
    // Bounded by the lane's points, so a lane of zero length cannot hold it here.
    for (size_t guard = 0; guard <= lane.points.size(); ++guard) {
        const float leg = legLength(lane, spot.from);
        // Strictly less, so a spot exactly at a leg's end passes to the next point.
        if (spot.along < leg) return true;
        const size_t next = nextPoint(lane, spot.from);
        if (next == spot.from) {  // the end of an open lane
            spot.along = leg;
            return false;
        }
        spot.along -= leg;
        spot.from = next;
    }
    return true;
}

nw::Vec3 pointOnLane(const LaneLine& lane, LaneSpot spot, float offset) {
    if (lane.points.empty()) return {};
    spot.along += offset;
    // From 1 m past a point, an offset of -3 gives -2; adding a 5 m leg behind makes it 3 m past
    // the point before.
    for (size_t guard = 0; spot.along < 0 && guard <= lane.points.size(); ++guard) {
        const size_t back = previousPoint(lane, spot.from);
        if (back == spot.from) {
            spot.along = 0;
            break;
        }
        spot.from = back;
        spot.along += legLength(lane, back);
    }
    // Carries a positive offset over the points ahead; `spot` is a copy, so the caller's stays
    // put.
    advance(lane, spot, 0);
    const size_t next = nextPoint(lane, spot.from);
    const float leg = legLength(lane, spot.from);
    return leg > 1e-4f ? nw::lerp(lane.points[spot.from], lane.points[next], spot.along / leg)
                       : lane.points[spot.from];
}

LaneSpot spotNear(const LaneLine& lane, size_t from, nw::Vec3 p) {
    if (from >= lane.points.size()) return {};
    const nw::Vec3 a = lane.points[from], b = lane.points[nextPoint(lane, from)];
    const float leg = nw::distance(a, b);
    if (leg < 1e-4f) return {from, 0};
    // Projects `p` onto the leg's unit direction, so the result is in metres, held between the
    // leg's ends.
    return {from, std::clamp(nw::dot(p - a, (b - a) / leg), 0.0f, leg)};
}

LanePose poseOnLane(const LaneLine& lane, LaneSpot spot, float wheelbase) {
    const nw::Vec3 front = pointOnLane(lane, spot, wheelbase / 2);
    const nw::Vec3 back = pointOnLane(lane, spot, -wheelbase / 2);
    const nw::Vec3 ahead = front - back;
    // The position is the lane's own point, not the midpoint between the axles; the heading falls
    // back to identity when both axles land on one point.
    return {pointOnLane(lane, spot),
            ahead.sqrMagnitude() > 1e-6f ? nw::Quat::lookRotation(ahead) : nw::Quat::identity()};
}

}  // namespace game
