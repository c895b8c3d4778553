/*
 * Gives vectors and colours matching arithmetic, exact equality, and overloads of Lerp and Snap,
 * so generic code can handle a float, a position or a colour in the same way. The operators work
 * component by component and return new values. Nothing here clamps, so keeping colour channels
 * within 0..1 is up to the caller.
 */
#pragma once
// Small value types for positions, scales, rotations (Euler degrees) and colours, shared by the
// scene and the tweens. Plain floats: table units and colour channels in 0..1.
#include <cmath>
#include <ostream>

namespace engine {

// Equality compares the floats exactly, so positions that differ only by rounding are unequal;
// compare Distance with a tolerance where that matters.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // The compound forms go through the binary operators, so each formula is written once.
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    // With z left out the vector lies in the plane: Vec3(3, 4).Length() is 5.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not silently become a Vec3 with a z nobody chose.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Opaque white by default. The arithmetic includes alpha: White() * 0.5f is half transparent as
// well as darker.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;

    // Replaces alpha instead of multiplying it, so the previous alpha is lost.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

// a*(1-t) + b*t, so t == 1 yields exactly b (an ended tween lands exactly on its target).
constexpr float Lerp(float a, float b, float t) {
    // Values of t outside 0..1 extrapolate, which lets an overshooting curve pass its target:
    // Lerp(10, 20, 1.1f) is about 21.
    return a * (1 - t) + b * t;
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
constexpr Color Lerp(Color a, Color b, float t) {
    // Channels blend independently and alpha is not premultiplied: halfway from Clear() to White()
    // all four are 0.5, a half-transparent grey.
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Whole table units, for positions that must not blur between pixels.
inline float Snap(float v) {
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return std::round(v);
}
inline Vec2 Snap(Vec2 v) {
    return {std::round(v.x), std::round(v.y)};
}
inline Vec3 Snap(Vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
// Returned unchanged, because rounding would force each channel to 0 or 1; the overload exists so
// generic code can call Snap on a colour too.
inline Color Snap(Color c) {
    return c;
}

// The stream operators let these types be passed straight to Log::Infof and its siblings.
inline std::ostream& operator<<(std::ostream& out, Vec2 v) {
    return out << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& out, Vec3 v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine
