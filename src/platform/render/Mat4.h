// 4x4 matrices for drawing: column-major, as GL reads them. Left-handed view space
// (+Z forward) maps straight to GL's clip space, so nothing is mirrored.
#pragma once

#include <array>

#include "platform/math/Math.h"

namespace nw {

// Builds model, view and projection matrices and applies them to points and directions. Vectors
// count as columns, so the right-hand matrix of a product acts first: perspective times view takes
// world space to clip space. A default-constructed matrix is the identity.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }
    // Skips the bottom row and the divide by w, so it suits trs and view matrices but not
    // perspective ones.
    Vec3 point(Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    Vec3 vector(Vec3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }

    static Mat4 trs(Vec3 t, Quat q, Vec3 s) {
        Vec3 x = q * Vec3{1, 0, 0} * s.x, y = q * Vec3{0, 1, 0} * s.y, z = q * Vec3{0, 0, 1} * s.z;
        Mat4 r;
        r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
        return r;
    }
    // World to view for an eye at `pos` turned by `rot` (no scale).
    static Mat4 view(Vec3 pos, Quat rot) {
        Vec3 x = rot * Vec3{1, 0, 0}, y = rot * Vec3{0, 1, 0}, z = rot * Vec3{0, 0, 1};
        Mat4 r;
        // The inverse of a rotation is its transpose, so the axes fill rows here. An unturned eye
        // at z = -10 sees the world origin at view z = 10.
        r.m = {x.x, y.x, z.x, 0, x.y,          y.y,          z.y,          0,
               x.z, y.z, z.z, 0, -dot(x, pos), -dot(y, pos), -dot(z, pos), 1};
        return r;
    }
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
        float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
        Mat4 r;
        // Clip w takes view z. With planes at 1 and 3 the depth terms are 2 and -3: (2 - 3) / 1 =
        // -1 at the near plane, (6 - 3) / 3 = 1 at the far. Equal planes would divide by zero.
        r.m = {f / aspect,
               0,
               0,
               0,
               0,
               f,
               0,
               0,
               0,
               0,
               (farZ + nearZ) / (farZ - nearZ),
               1,
               0,
               0,
               -2 * farZ * nearZ / (farZ - nearZ),
               0};
        return r;
    }
    // Screen pixels, origin top-left, y down, to clip space.
    static Mat4 ortho2d(float width, float height) {
        Mat4 r;
        // At width 800, x = 0 lands on -1 and x = 800 on 1.
        r.m = {2 / width, 0, 0, 0, 0, -2 / height, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
        return r;
    }
};

}  // namespace nw
