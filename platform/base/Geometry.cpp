/*
 * Tests points and overlaps on rectangles, and chains, inverts and applies the affine transforms
 * that carry them from one space to another.
 */
#include "platform/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

bool Rect::containsPoint(Vec2 p) const {
    if (isEmpty()) return false;
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    if (isEmpty() || o.isEmpty()) return false;
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                       apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    // Rotation or a negative scale can swap the corners, so all four are compared: with a = -1, a
    // rectangle from x 0 to 4 becomes -4 to 0 and keeps a positive width.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Order matters: doubling, then moving by 10, takes x = 3 to 16; the reverse gives 26.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c,           a * t.b + b * t.d,           c * t.a + d * t.c,
            c * t.b + d * t.d,           tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane has no inverse, so callers get the identity.
    if (det == 0) return identity();
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace eng
