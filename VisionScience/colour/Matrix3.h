/*
 * Small matrix arithmetic in which rows are treated as LinearRgb vectors, so that products,
 * determinant and inverse reduce to dot and cross products.
 */
#pragma once

#include "VisionScience/colour/ColourTypes.h"

namespace content::colour {

// A 3 x 3 matrix acting on column vectors of linear RGB (or XYZ, LMS).
struct Matrix3 {
    // Indexed as row, then column; a default-constructed matrix is all zeros.
    double m[3][3] {};

    LinearRgb row(int i) const { return { m[i][0], m[i][1], m[i][2] }; }
    double rowSum(int i) const { return m[i][0] + m[i][1] + m[i][2]; }

    LinearRgb operator*(const LinearRgb& v) const
    {
        return { dot(row(0), v), dot(row(1), v), dot(row(2), v) };
    }

    Matrix3 operator*(const Matrix3& o) const
    {
        // In a product applied to a vector, the right-hand matrix acts first.
        Matrix3 p;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                p.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        }
        return p;
    }

    double determinant() const { return dot(row(0), cross(row(1), row(2))); }

    // The matrix must have a non-zero determinant, since its reciprocal scales the cross products,
    // which form the columns of the result.
    Matrix3 inverse() const
    {
        LinearRgb c0 = cross(row(1), row(2));
        LinearRgb c1 = cross(row(2), row(0));
        LinearRgb c2 = cross(row(0), row(1));
        double d = 1.0 / determinant();
        return { { { d * c0.r, d * c1.r, d * c2.r }, { d * c0.g, d * c1.g, d * c2.g }, { d * c0.b, d * c1.b, d * c2.b } } };
    }
};

}
