#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static Vec3 One() { return {1, 1, 1}; }
};

/// Component-wise product and quotient.
inline Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline Vec3 Divide(Vec3 a, Vec3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// A rotation (unit quaternion). Euler angles are degrees, applied about z, then x, then y
/// (y is up), so FromEuler({x, y, z}) = about-y * about-x * about-z.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
    static Quat FromEuler(Vec3 degrees);
    /// Angles in [0, 360); x lies in [0, 90] or [270, 360). At x = +-90 (gimbal lock) the
    /// whole turn about the vertical is put in y and z is 0.
    Vec3 ToEuler() const;
    /// The rotation `o` followed by this one.
    Quat operator*(const Quat& o) const;
    Vec3 Rotate(Vec3 v) const;
    Quat Inverse() const { return {w, -x, -y, -z}; }
};

}  // namespace engine
