/*
 * Plain float value types for positions and colours, whose arithmetic returns a new value and
 * leaves both operands as they were.
 */
#pragma once
// Stand-in for the core's math types until they are published.
namespace engine {
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    // The scalar goes on the right: v * 2 compiles, 2 * v does not.
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact compare without tolerance; a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;
};
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    // Vec3(3, 4) gives (3, 4, 0).
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
};
// Starts as opaque white; as an aggregate, Color{0, 0, 0} keeps a = 1 and is opaque black.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};
}  // namespace engine
