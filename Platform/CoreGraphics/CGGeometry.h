/*
 * Plain value types for points, sizes, rectangles and affine maps, with the functions that combine
 * them. A default-made point, size or rectangle is zero, while a default-made transform leaves
 * points where they are. Equality compares the float members directly, with no tolerance, so
 * values reached by different arithmetic may differ in the last bit.
 */
#pragma once

// Points, sizes, rectangles and affine transforms, in 32-bit floats as on the phone.

using CGFloat = float;

struct CGPoint {
    CGFloat x { 0 };
    CGFloat y { 0 };
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width { 0 };
    CGFloat height { 0 };
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    // Compares origin and size, not the area covered: {10, 0, -10, 5} and {0, 0, 10, 5} span the
    // same area but are unequal.
    bool operator==(const CGRect&) const = default;
};

inline CGPoint CGPointMake(CGFloat x, CGFloat y) { return { x, y }; }
inline CGSize CGSizeMake(CGFloat width, CGFloat height) { return { width, height }; }
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) { return { { x, y }, { width, height } }; }

inline constexpr CGPoint CGPointZero {};
inline constexpr CGSize CGSizeZero {};
inline constexpr CGRect CGRectZero {};

CGFloat CGRectGetMinX(const CGRect&);
CGFloat CGRectGetMinY(const CGRect&);
CGFloat CGRectGetMaxX(const CGRect&);
CGFloat CGRectGetMaxY(const CGRect&);
CGFloat CGRectGetMidX(const CGRect&);
CGFloat CGRectGetMidY(const CGRect&);
CGFloat CGRectGetWidth(const CGRect&);
CGFloat CGRectGetHeight(const CGRect&);
CGRect CGRectStandardize(const CGRect&);
bool CGRectIsEmpty(const CGRect&);
bool CGRectContainsPoint(const CGRect&, CGPoint);
bool CGRectIntersectsRect(const CGRect&, const CGRect&);
CGRect CGRectIntersection(const CGRect&, const CGRect&);
CGRect CGRectUnion(const CGRect&, const CGRect&);
CGRect CGRectOffset(const CGRect&, CGFloat dx, CGFloat dy);
CGRect CGRectInset(const CGRect&, CGFloat dx, CGFloat dy);
// The smallest rectangle of whole units that contains the given one.
CGRect CGRectIntegral(const CGRect&);

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct CGAffineTransform {
    // With a = d = 2 and tx = 10, the point (3, 4) goes to (2*3 + 10, 2*4) = (16, 8).
    CGFloat a { 1 }, b { 0 }, c { 0 }, d { 1 }, tx { 0 }, ty { 0 };
    bool operator==(const CGAffineTransform&) const = default;
};

inline constexpr CGAffineTransform CGAffineTransformIdentity {};

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy);
CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformScale(const CGAffineTransform&, CGFloat sx, CGFloat sy);
// The order of the arguments matters: scaling by 2 and then moving by 10 takes x = 3 to 16, while
// moving first gives 26.
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& first, const CGAffineTransform& second);
CGAffineTransform CGAffineTransformInvert(const CGAffineTransform&);
bool CGAffineTransformIsIdentity(const CGAffineTransform&);
CGPoint CGPointApplyAffineTransform(CGPoint, const CGAffineTransform&);
CGRect CGRectApplyAffineTransform(const CGRect&, const CGAffineTransform&);
