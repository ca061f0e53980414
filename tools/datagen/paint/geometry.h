// Floating-point vectors and easing for painting. In a picture x runs right, y down and z toward the viewer.
// For pixels only: nothing that enters the game tables or a level may come from floating point.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen {

// Angles are given in turns.
constexpr float RADIANS_PER_TURN = 2 * std::numbers::pi_v<float>;

inline float sine(float turns)
{
    return std::sin(turns * RADIANS_PER_TURN);
}
inline float cosine(float turns)
{
    return std::cos(turns * RADIANS_PER_TURN);
}

constexpr float saturate(float value)
{
    return std::clamp(value, 0.0F, 1.0F);
}
constexpr float squared(float value)
{
    return value * value;
}

constexpr int floor_int(float value)
{
    const int whole = static_cast<int>(value);
    return value < whole ? whole - 1 : whole;
}

constexpr float fraction(float value)
{
    return value - floor_int(value);
}

// The remainder that is never negative.
constexpr int wrap(int value, int period)
{
    if (value >= 0 && value < period)
        return value;
    const int rest = value % period;
    return rest < 0 ? rest + period : rest;
}

// Eases from 0 at `from` to 1 at `to`, which may be the smaller of the two.
constexpr float ease(float from, float to, float value)
{
    const float t = saturate((value - from) / (to - from));
    return t * t * (3 - 2 * t);
}

template <typename Value>
constexpr Value mix(Value a, Value b, float share)
{
    return a + (b - a) * share;
}

struct Vec2 {
    float x = 0;
    float y = 0;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator*(Vec2 a, float factor)
{
    return {a.x * factor, a.y * factor};
}
constexpr float dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}
constexpr float cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}
inline float length(Vec2 a)
{
    return std::sqrt(dot(a, a));
}

// A point given by its column and row, or by anything else that counts in integers.
constexpr Vec2 point(int x, int y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Turn 0 points right and 0.25 down.
inline Vec2 heading(float turns)
{
    return {cosine(turns), sine(turns)};
}
inline float turns_of(Vec2 a)
{
    return fraction(std::atan2(a.y, a.x) / RADIANS_PER_TURN);
}

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator*(Vec3 a, float factor)
{
    return {a.x * factor, a.y * factor, a.z * factor};
}
constexpr float dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a)
{
    return std::sqrt(dot(a, a));
}
inline Vec3 unit(Vec3 a)
{
    return a * (1 / std::max(length(a), 1e-12F));
}

} // namespace datagen
