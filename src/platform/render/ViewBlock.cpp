// A slab test of the eye-to-watched segment in the shape's own frame.
#include "platform/render/ViewBlock.h"

#include <algorithm>
#include <cmath>

namespace nw {

// Carries both ends of the segment into the box's own unscaled frame, then clips the segment
// against the box one axis at a time. t0 to t1 is the stretch still inside the slabs tested so
// far, with 0 at the eye and 1 at the watched point; once it is empty the shape is not in the way.
// An end inside the box counts as between.
bool standsBetween(const Bounds& local, Vec3 position, Quat rotation, Vec3 scale, Vec3 eye,
                   Vec3 watched) {
    const float s[3] = {scale.x, scale.y, scale.z};
    for (float v : s)
        if (std::fabs(v) < 1e-6f) return false;  // shrunk away: nothing to stand anywhere
    Quat back = rotation.inverse();
    auto toLocal = [&](Vec3 p) {
        // Undoes the pose in reverse: position, then rotation, then scale.
        Vec3 q = back * (p - position);
        return Vec3{q.x / scale.x, q.y / scale.y, q.z / scale.z};
    };
    Vec3 a = toLocal(eye), b = toLocal(watched);
    const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
    Vec3 lo = local.min(), hi = local.max();
    const float mins[3] = {lo.x, lo.y, lo.z}, maxs[3] = {hi.x, hi.y, hi.z};
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        float d = to[i] - from[i];
        float bmin = std::min(mins[i], maxs[i]), bmax = std::max(mins[i], maxs[i]);
        // Parallel to this slab, where dividing by d would be useless: the segment is either
        // within it all along or misses the box.
        if (std::fabs(d) < 1e-9f) {
            if (from[i] < bmin || from[i] > bmax) return false;
            continue;
        }
        // For a slab from -1 to 1 and a segment from -3 to 5, ta = 0.25 and tb = 0.5. A negative d
        // yields them reversed, hence the swap.
        float ta = (bmin - from[i]) / d, tb = (bmax - from[i]) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace nw
