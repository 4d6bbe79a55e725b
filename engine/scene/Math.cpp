#include "engine/scene/Math.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine::math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float len = glm::length(axis);
    if (len <= 0) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quaternion Euler(const Vector3& d) {
    // A turn of +0 about one of these axes is what AngleAxis gives, bit for bit (-0 gives signed
    // zeros and goes the long way), without its square root and sines.
    auto turn = [](float degrees, const Vector3& axis) {
        return std::bit_cast<uint32_t>(degrees) == 0 ? Quaternion(1, 0, 0, 0)
                                                     : AngleAxis(degrees, axis);
    };
    const bool x = std::bit_cast<uint32_t>(d.x) != 0, y = std::bit_cast<uint32_t>(d.y) != 0,
               z = std::bit_cast<uint32_t>(d.z) != 0;
    // Most turns are about one axis. Its length is 1, so AngleAxis's normalising is exact and
    // left out; the two products with the unit turns then keep the turn's cosine and sine as
    // they are and make both other parts +0, as long as the sine is not 0 and both are finite
    // (any other case takes the products).
    if (x + y + z == 1) {
        const int axis = x ? 0 : y ? 1 : 2;
        const Quaternion q = glm::angleAxis(glm::radians(d[axis]), axis == 0   ? kRight
                                                                   : axis == 1 ? kUp
                                                                               : kForward);
        const float s = q[axis];
        if (s != 0 && std::isfinite(s) && std::isfinite(q.w)) {
            Quaternion r(q.w, 0, 0, 0);
            r[axis] = s;
            return r;
        }
    }
    return turn(d.y, kUp) * turn(d.x, kRight) * turn(d.z, kForward);
}

float WrapDegrees(float degrees) {
    // fmod returns an angle under a full turn as it is, to the bit (signed zeros too), and most
    // angles (all that ToEuler wraps) are.
    float w = std::abs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

float DeltaAngle(float from, float to) {
    float d = WrapDegrees(to - from);
    return d > 180.0f ? d - 360.0f : d;
}

Vector3 ToEuler(const Quaternion& q) {
    // M = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float m12 = m[2][1];  // row 1, column 2
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold Z into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    if (len <= 1e-6f) return Quaternion(1, 0, 0, 0);
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine::math
