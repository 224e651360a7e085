/*
 * Does the vector, rectangle and affine-transform maths that is too long for the header; each
 * result is a new value and no state is shared. Rect operations work on minimum and maximum edges
 * and turn the result back into origin and size, which expects sizes that are not negative.
 * translate, scale and rotate put their step in front of the existing transform through concat.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

Vec2 Vec2::normalized() const {
    float len = length();
    // The zero vector has no direction; dividing by its length would give NaN.
    if (len == 0.f)
        return Vec2::ZERO;
    return {x / len, y / len};
}

bool Vec2::fuzzyEquals(const Vec2& o, float tolerance) const {
    // Each axis is compared on its own, so the tolerance covers a square, not a circle.
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    return getMaxX() > o.getMinX() && o.getMaxX() > getMinX() && getMaxY() > o.getMinY() &&
           o.getMaxY() > getMinY();
}

Rect Rect::intersection(const Rect& o) const {
    if (!intersectsRect(o))
        return Rect::ZERO;
    // Spans 0 to 10 and 6 to 20 overlap from 6 to 10, a width of 4.
    float minX = std::max(getMinX(), o.getMinX());
    float minY = std::max(getMinY(), o.getMinY());
    float maxX = std::min(getMaxX(), o.getMaxX());
    float maxY = std::min(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::unionWithRect(const Rect& o) const {
    // An empty rect still counts: a union with Rect::ZERO stretches the result to the origin.
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::makeRotation(float angle) {
    float s = std::sin(angle), c = std::cos(angle);
    return {c, s, -s, c, 0.f, 0.f};
}

AffineTransform AffineTransform::translate(float x, float y) const {
    return makeTranslation(x, y).concat(*this);
}

AffineTransform AffineTransform::scale(float sx, float sy) const {
    return makeScale(sx, sy).concat(*this);
}

AffineTransform AffineTransform::rotate(float angle) const {
    return makeRotation(angle).concat(*this);
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    // The second test also catches a determinant that overflowed or is NaN.
    if (det == 0.f || !std::isfinite(det))
        return IDENTITY;
    float inv = 1.f / det;
    // The translation is undone through the inverted matrix: a uniform scale of 2 with tx = 6
    // inverts to a scale of 0.5 with tx = -3.
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

bool AffineTransform::isIdentity() const {
    return *this == IDENTITY;
}

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation or a negative scale can make any corner the extreme one, so all four are mapped.
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
