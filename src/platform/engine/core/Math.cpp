#include "platform/engine/core/Math.h"

#include <numbers>

namespace engine {

namespace {

constexpr double kDegreesToRadians = std::numbers::pi / 180.0;

Quat AboutAxis(double degrees, Vec3 axis) {
    double half = degrees * kDegreesToRadians * 0.5;
    auto s = static_cast<float>(std::sin(half));
    return {static_cast<float>(std::cos(half)), axis.x * s, axis.y * s, axis.z * s};
}

/// Wraps to [0, 360) after rounding to float, so a value just below 0 never comes out as 360.
float WrapDegrees(double radians) {
    auto degrees = static_cast<float>(std::fmod(radians / kDegreesToRadians, 360.0));
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees >= 360.0f ? 0.0f : degrees + 0.0f;  // + 0 turns -0 into 0
}

}  // namespace

Quat Quat::FromEuler(Vec3 degrees) {
    return AboutAxis(degrees.y, {0, 1, 0}) * AboutAxis(degrees.x, {1, 0, 0}) *
           AboutAxis(degrees.z, {0, 0, 1});
}

Vec3 Quat::ToEuler() const {
    // Entries of the rotation matrix Ry * Rx * Rz that isolate each angle, in double so
    // the round trip stays within float precision.
    double qw = w, qx = x, qy = y, qz = z;
    double m12 = 2.0 * (qy * qz - qw * qx);        // -sin(x)
    double m10 = 2.0 * (qx * qy + qw * qz);        // sin(z) cos(x)
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);  // cos(z) cos(x)
    double cosX = std::hypot(m10, m11);
    // atan2 rather than asin: asin loses half the digits near +-90 degrees.
    float angleX = WrapDegrees(std::atan2(-m12, cosX));
    if (cosX < 1e-5) {
        // Looking straight up or down only the sum or difference of y and z is known.
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);  // cos(y) when z = 0
        double m20 = 2.0 * (qx * qz - qw * qy);        // -sin(y) when z = 0
        return {angleX, WrapDegrees(std::atan2(-m20, m00)), 0.0f};
    }
    double m02 = 2.0 * (qx * qz + qw * qy);        // sin(y) cos(x)
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);  // cos(y) cos(x)
    return {angleX, WrapDegrees(std::atan2(m02, m22)), WrapDegrees(std::atan2(m10, m11))};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 axis{x, y, z};
    Vec3 t = Cross(axis, v) * 2.0f;
    return v + t * w + Cross(axis, t);
}

}  // namespace engine
