/*
 * Does rectangle and affine transform arithmetic on plain values, with no shared state. A
 * rectangle may carry a negative width or height; the edge getters, and the functions built on
 * them, work on the equivalent rectangle with a positive size, whose origin is the minimum corner.
 * Points are treated as row vectors, so in a concatenation the first operand is applied first.
 * Mapping a rectangle maps its corners and returns their bounding box.
 */
#include "Platform/CoreGraphics/CGGeometry.h"

#include <algorithm>
#include <cmath>

CGRect CGRectStandardize(const CGRect& rect)
{
    CGRect result = rect;
    if (result.size.width < 0) {
        // The origin moves while the width is still negative: x 10 with width -4 becomes x 6 with
        // width 4.
        result.origin.x += result.size.width;
        result.size.width = -result.size.width;
    }
    if (result.size.height < 0) {
        result.origin.y += result.size.height;
        result.size.height = -result.size.height;
    }
    return result;
}

CGFloat CGRectGetMinX(const CGRect& rect) { return CGRectStandardize(rect).origin.x; }
CGFloat CGRectGetMinY(const CGRect& rect) { return CGRectStandardize(rect).origin.y; }
CGFloat CGRectGetMaxX(const CGRect& rect) { return CGRectGetMinX(rect) + std::fabs(rect.size.width); }
CGFloat CGRectGetMaxY(const CGRect& rect) { return CGRectGetMinY(rect) + std::fabs(rect.size.height); }
CGFloat CGRectGetMidX(const CGRect& rect) { return CGRectGetMinX(rect) + std::fabs(rect.size.width) / 2; }
CGFloat CGRectGetMidY(const CGRect& rect) { return CGRectGetMinY(rect) + std::fabs(rect.size.height) / 2; }
CGFloat CGRectGetWidth(const CGRect& rect) { return std::fabs(rect.size.width); }
CGFloat CGRectGetHeight(const CGRect& rect) { return std::fabs(rect.size.height); }

bool CGRectIsEmpty(const CGRect& rect)
{
    return rect.size.width == 0 || rect.size.height == 0;
}

bool CGRectContainsPoint(const CGRect& rect, CGPoint point)
{
    // Minimum edges belong to the rectangle and maximum edges do not, so where two neighbours
    // share an edge, a point on it is in only one of them.
    return point.x >= CGRectGetMinX(rect) && point.x < CGRectGetMaxX(rect)
        && point.y >= CGRectGetMinY(rect) && point.y < CGRectGetMaxY(rect);
}

CGRect CGRectIntersection(const CGRect& first, const CGRect& second)
{
    CGFloat minX = std::max(CGRectGetMinX(first), CGRectGetMinX(second));
    CGFloat minY = std::max(CGRectGetMinY(first), CGRectGetMinY(second));
    CGFloat maxX = std::min(CGRectGetMaxX(first), CGRectGetMaxX(second));
    CGFloat maxY = std::min(CGRectGetMaxY(first), CGRectGetMaxY(second));
    // Rectangles that merely touch count as not overlapping, and where they touch is lost.
    if (maxX <= minX || maxY <= minY)
        return CGRectZero;
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

bool CGRectIntersectsRect(const CGRect& first, const CGRect& second)
{
    return !CGRectIsEmpty(CGRectIntersection(first, second));
}

CGRect CGRectUnion(const CGRect& first, const CGRect& second)
{
    // An empty rectangle adds nothing, not even its position; otherwise an empty one at 0, 0 would
    // stretch the union to that point.
    if (CGRectIsEmpty(first))
        return CGRectStandardize(second);
    if (CGRectIsEmpty(second))
        return CGRectStandardize(first);
    CGFloat minX = std::min(CGRectGetMinX(first), CGRectGetMinX(second));
    CGFloat minY = std::min(CGRectGetMinY(first), CGRectGetMinY(second));
    CGFloat maxX = std::max(CGRectGetMaxX(first), CGRectGetMaxX(second));
    CGFloat maxY = std::max(CGRectGetMaxY(first), CGRectGetMaxY(second));
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGRectOffset(const CGRect& rect, CGFloat dx, CGFloat dy)
{
    return CGRectMake(rect.origin.x + dx, rect.origin.y + dy, rect.size.width, rect.size.height);
}

CGRect CGRectInset(const CGRect& rect, CGFloat dx, CGFloat dy)
{
    CGRect standard = CGRectStandardize(rect);
    // Both sides move, so the size changes by twice the inset. A negative inset enlarges: width 10
    // with dx -2 becomes 14.
    return CGRectMake(standard.origin.x + dx, standard.origin.y + dy, standard.size.width - 2 * dx, standard.size.height - 2 * dy);
}

CGRect CGRectIntegral(const CGRect& rect)
{
    // Rounds outwards so that the result covers the input: edges at 1.2 and 3.1 become 1 and 4.
    CGFloat minX = std::floor(CGRectGetMinX(rect));
    CGFloat minY = std::floor(CGRectGetMinY(rect));
    CGFloat maxX = std::ceil(CGRectGetMaxX(rect));
    CGFloat maxY = std::ceil(CGRectGetMaxY(rect));
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy)
{
    return { sx, 0, 0, sy, 0, 0 };
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty)
{
    return { 1, 0, 0, 1, tx, ty };
}

CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2)
{
    // Scaling by 2 and then moving by 10 takes x 3 to 16; with the operands swapped, tx becomes 20
    // and the result is 26.
    return {
        t1.a * t2.a + t1.b * t2.c,
        t1.a * t2.b + t1.b * t2.d,
        t1.c * t2.a + t1.d * t2.c,
        t1.c * t2.b + t1.d * t2.d,
        t1.tx * t2.a + t1.ty * t2.c + t2.tx,
        t1.tx * t2.b + t1.ty * t2.d + t2.ty,
    };
}

CGAffineTransform CGAffineTransformScale(const CGAffineTransform& transform, CGFloat sx, CGFloat sy)
{
    // The scale is applied before the existing transform, so tx and ty stay as they were.
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), transform);
}

CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t)
{
    CGFloat determinant = t.a * t.d - t.b * t.c;
    // A transform that flattens the plane has no inverse; the caller gets the input back, with no
    // other sign of failure.
    if (determinant == 0)
        return t;
    CGFloat a = t.d / determinant;
    CGFloat b = -t.b / determinant;
    CGFloat c = -t.c / determinant;
    CGFloat d = t.a / determinant;
    // The old translation goes through the inverted linear part and is negated: scale 2 with tx 10
    // gives scale 0.5 with tx -5, which takes 16 back to 3.
    return { a, b, c, d, -(t.tx * a + t.ty * c), -(t.tx * b + t.ty * d) };
}

bool CGAffineTransformIsIdentity(const CGAffineTransform& transform)
{
    return transform == CGAffineTransformIdentity;
}

CGPoint CGPointApplyAffineTransform(CGPoint point, const CGAffineTransform& t)
{
    return { t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty };
}

CGRect CGRectApplyAffineTransform(const CGRect& rect, const CGAffineTransform& t)
{
    CGRect standard = CGRectStandardize(rect);
    CGPoint corners[4] = {
        CGPointApplyAffineTransform(standard.origin, t),
        CGPointApplyAffineTransform({ CGRectGetMaxX(standard), standard.origin.y }, t),
        CGPointApplyAffineTransform({ standard.origin.x, CGRectGetMaxY(standard) }, t),
        CGPointApplyAffineTransform({ CGRectGetMaxX(standard), CGRectGetMaxY(standard) }, t),
    };
    // Any corner can become the extreme once the transform rotates or flips. The quarter turn { 0,
    // 1, -1, 0, 0, 0 } takes a 4 by 2 rectangle at 0, 0 to a 2 by 4 one at -2, 0.
    CGFloat minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CGPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}
