#pragma once

// Vector, quaternion and colour types of the engine. Left-handed, Y up, +Z forward; Euler
// angles are degrees applied Z, then X, then Y, and read back in 0..360.

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color FromHex(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

// A half-line for picking and physics queries; a camera's rays have a unit direction.
struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace math {

inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};

// A rotation of `degrees` about `axis` (a positive turn about Y takes +Z towards +X).
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation from Euler degrees, applied Z, then X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
// Euler for the last angles asked of it, kept: things that turn by the same angles many times
// (wheels sharing one frame's turn) work each rotation out once. The same bits of the angles
// give the same bits of the rotation.
class EulerMemo {
  public:
    const Quaternion& operator()(const Vector3& degrees) {
        if (!known_ || std::memcmp(&degrees, &degrees_, sizeof degrees) != 0) {
            degrees_ = degrees;
            rotation_ = Euler(degrees);
            known_ = true;
        }
        return rotation_;
    }

  private:
    bool known_ = false;
    Vector3 degrees_{0};
    Quaternion rotation_{1, 0, 0, 0};
};
// Euler degrees of a rotation, each in 0..360.
Vector3 ToEuler(const Quaternion& q);
// The rotation whose forward is `forward` and whose up is as near `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
// Wraps an angle into 0..360.
float WrapDegrees(float degrees);
// The shortest signed difference from `from` to `to`, in -180..180.
float DeltaAngle(float from, float to);

}  // namespace math
}  // namespace engine
