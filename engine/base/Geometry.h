/*
 * Plain value types for placing and colouring things; they own nothing and share no state. A
 * Transform2D maps points with apply, concat folds two maps into one, inverse turns a map back,
 * and applyToRect sends a Rect's corners through apply to build a new box.
 */
#pragma once
// Points, sizes, rectangles and the 2-D affine transform of the scene graph.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    // Edges count as inside.
    bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    // Touching edges count as an overlap.
    bool intersects(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr Transform2D identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (*this) applied after `inner`: result(p) = this(inner(p)).
    Transform2D concat(const Transform2D& inner) const {
        // Order matters. With this as scale 2 and tx 10, and inner as a shift of 3, tx is 2*3 + 10
        // = 16; swapped, it is 13.
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    Transform2D inverse() const {
        float det = a * d - b * c;
        // A zero determinant, as from a scale of 0, flattens the plane and cannot be undone; the
        // caller then gets the identity.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The shift is undone in the inverted axes: scale 2 with tx 10 gives ia 0.5 and tx -5,
        // which takes 16 back to 3.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned box of `r` after this transform.
    Rect applyToRect(const Rect& r) const {
        // After a turn any corner can be the extreme one, so all four are mapped: a quarter turn
        // (a 0, b 1, c -1, d 0) takes a 4 by 2 box at the origin to x -2..0, y 0..4.
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::fmin(x0, q.x);
            x1 = std::fmax(x1, q.x);
            y0 = std::fmin(y0, q.y);
            y1 = std::fmax(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

struct Rgba8 {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

struct RgbaF {
    float r = 1, g = 1, b = 1, a = 1;
};

}   // namespace engine
